#pragma once
#include "engine/Json.h"
#include "platform/DeferredCalls.h"
#include "platform/JsonSource.h"
#include "platform/RemoteValues.h"

namespace platform {

// Remote values on the desktop: one JSON object of key -> value, fetched from its source as
// soon as the service exists and ready in a later frame. A missing or unreadable document
// leaves the values never ready, as on a phone without network.
class DesktopRemoteValues : public RemoteValues {
public:
    static constexpr const char* kFileName = "remote_values.json";

    DesktopRemoteValues(eng::Engine& engine, JsonSource source);

    bool isReady() const override { return ready_; }
    std::string value(std::string_view key) const override;

private:
    JsonSource source_;
    DeferredCalls calls_;
    eng::Json values_;
    bool ready_ = false;
};

} // namespace platform

#pragma once
#include "platform/RemoteValues.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {
class Engine;
class Time;
} // namespace eng

namespace platform {

// Remote values for tests: a table the test fills, ready from a chosen frame on (never, until
// the test chooses one).
class FakeRemoteValues : public RemoteValues {
public:
    explicit FakeRemoteValues(eng::Engine& engine);

    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    // Ready during frame `frame` and after; a frame already past means ready now.
    void readyAtFrame(std::uint64_t frame) { readyFrame_ = frame; }

    bool isReady() const override;
    std::string value(std::string_view key) const override;

private:
    const eng::Time& time_;
    std::map<std::string, std::string, std::less<>> values_;
    std::optional<std::uint64_t> readyFrame_;
};

} // namespace platform

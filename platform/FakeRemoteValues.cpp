/*
 * Serves the test's table of values once the engine's frame count reaches the chosen frame.
 */
#include "platform/FakeRemoteValues.h"

#include "engine/Engine.h"

namespace platform {

FakeRemoteValues::FakeRemoteValues(eng::Engine& engine) : time_(engine.time()) {}

bool FakeRemoteValues::isReady() const { return readyFrame_ && time_.frameCount() >= *readyFrame_; }

std::string FakeRemoteValues::value(std::string_view key) const {
    // Keys already set also read as empty until then.
    if (!isReady()) return "";
    auto it = values_.find(key);
    return it == values_.end() ? "" : it->second;
}

} // namespace platform

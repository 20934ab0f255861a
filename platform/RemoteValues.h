#pragma once
#include <string>
#include <string_view>

namespace platform {

// The analytics service's remote values: nothing until they have arrived, then one text per key.
class RemoteValues {
public:
    virtual ~RemoteValues() = default;

    // Polled once per frame by the game.
    virtual bool isReady() const = 0;
    // The value as text (a number as written, "2.5"); "" when there is none or before ready.
    virtual std::string value(std::string_view key) const = 0;
};

} // namespace platform

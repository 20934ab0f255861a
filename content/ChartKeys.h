#pragma once
#include "engine/Json.h"

#include <string_view>

namespace tap {

// The compact chart form writes two-character keys ("b1" for "start_time"). They are renamed
// on the parsed tree, never in the text, so values that happen to hold such letters stay.
class ChartKeys {
public:
    // The full key of a short one; any other key comes back unchanged.
    static std::string_view fullKey(std::string_view key);
    // Renames the short keys of every object at any depth. When an object names a key in both
    // forms, the member written later wins, as it would in a text holding the full key twice.
    static eng::Json expand(eng::Json value);
};

} // namespace tap

/*
 * Reads a model's display scale and offset from its template fields. The offset is checked as a
 * whole before it is stored, so a malformed one is reported and leaves the earlier value in place.
 */
#include "content/PlayerProperty.h"

#include "engine/FieldValues.h"

#include <algorithm>
#include <vector>

namespace tap {

void PlayerProperty::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "scale", scale);
    const eng::JsonNode offset = fields.node()["offsetPosition"];
    if (!offset.exists()) return;
    const std::vector<eng::JsonNode> items = offset.items();
    const bool numbers = std::all_of(items.begin(), items.end(), [](const eng::JsonNode& n) { return n.isNumber(); });
    // The size test is what turns down an empty list, for which all_of is true.
    if (!offset.isArray() || items.size() < 2 || items.size() > 3 || !numbers) {
        eng::warnBadField(fields, object(), "offsetPosition", "[x, y] or [x, y, z]");
        return;
    }
    // A missing z reads 0.
    offsetPosition = {offset[0].asFloat(), offset[1].asFloat(), offset[2].asFloat()};
}

} // namespace tap

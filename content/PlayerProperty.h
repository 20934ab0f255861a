#pragma once
#include "engine/Component.h"
#include "engine/Vec.h"

namespace tap {

// Display scale and offset of a character or weapon model, read by the pickers that show it.
// Template fields: "scale", "offsetPosition" ([x, y] or [x, y, z]).
class PlayerProperty : public eng::Component {
public:
    float scale = 1;
    eng::Vec3 offsetPosition{};

    void readFields(const eng::FieldReader& fields) override;
};

} // namespace tap

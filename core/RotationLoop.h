#pragma once
#include "engine/Component.h"

namespace tap {

// Spins its object about z, a full turn every timePerLoop seconds, from its first frame.
// Template type "RotationLoop": field "timePerLoop".
class RotationLoop : public eng::Component {
public:
    void readFields(const eng::FieldReader& fields) override;

    float timePerLoop = 10;

protected:
    void onStart() override;
};

} // namespace tap

#pragma once
#include "engine/Component.h"

namespace tap {

// An endless sway of x around 0: range x cos((game time + phase) x speed), with a random
// phase and direction drawn each time it is enabled. Subclasses say which x it moves.
// Fields "range", "speed" (radians per second).
class MovingLoopBase : public eng::Component {
public:
    void readFields(const eng::FieldReader& fields) override;

    float range = 3;
    float speed = 2;

protected:
    virtual void placeAt(float x) = 0;

    void onEnable() override;
    void onStep() override;

private:
    float phase_ = 0;
};

} // namespace tap

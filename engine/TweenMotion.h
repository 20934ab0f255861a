#pragma once

namespace eng {

// What a tween changes on its target. begin() runs once, when the tween starts
// moving, so a tween inside a sequence or after a delay reads its start value then.
class TweenMotion {
public:
    virtual ~TweenMotion() = default;
    virtual void begin() = 0;
    // Writes the value at eased progress p: the start value at 0, the end value at 1,
    // exactly; an overshooting ease passes values beyond either end.
    virtual void apply(float p) = 0;
};

} // namespace eng

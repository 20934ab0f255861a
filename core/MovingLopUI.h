#pragma once
#include "core/MovingLoopBase.h"

namespace tap {

// Sways its rectangle's anchored x between -range and range; y stays. Does nothing
// without a rectangle. Template type "MovingLopUI": fields "range", "speed".
class MovingLopUI : public MovingLoopBase {
protected:
    void placeAt(float x) override;
};

} // namespace tap

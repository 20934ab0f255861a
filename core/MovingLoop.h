#pragma once
#include "core/MovingLoopBase.h"

namespace tap {

// Sways its object's world x between -range and range; y and z stay.
// Template type "MovingLoop": fields "range", "speed".
class MovingLoop : public MovingLoopBase {
protected:
    void placeAt(float x) override;
};

} // namespace tap

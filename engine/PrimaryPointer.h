#pragma once
#include "engine/Vec.h"

#include <vector>

namespace eng {

class Input;

// What the primary pointer did this frame, in order (a release and a new press can
// both happen in one frame).
struct PointerStep {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    Vec2 px;
};

// The one pointer UI and colliders follow: the mouse while its left button is in use,
// otherwise the first finger to go down. Fingers played by keys never count.
class PrimaryPointer {
public:
    std::vector<PointerStep> update(const Input& input);

private:
    enum class Source { None, Mouse, Finger };
    void follow(const Input& input, std::vector<PointerStep>& out);
    void pressIfAny(const Input& input, std::vector<PointerStep>& out);

    Source source_ = Source::None;
    int finger_ = 0;
};

} // namespace eng

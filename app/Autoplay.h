#pragma once
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <array>
#include <set>

namespace tap {
class BoxBase;
}

namespace app {

// The scripted player of headless runs: it touches every player note the battle spawns, in the
// note's own lane (after note mapping), with one finger per lane. A touch begins on the first
// frame whose song clock is at or past the note's due time plus `offsetSeconds` (positive is
// late); a short note is released on the next frame, a long note one frame after it completes.
class Autoplay {
public:
    Autoplay(eng::Engine& engine, double offsetSeconds);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Touches begun so far.
    int touches() const { return touches_; }

private:
    struct Finger {
        eng::Ref<tap::BoxBase> box;
        int boxId = 0;
        bool down = false;
        eng::Vec2 at;
    };

    void frame();

    eng::Engine& engine_;
    double offset_;
    eng::Engine::HookId hook_;
    std::array<Finger, 4> fingers_{};
    std::set<int> touched_;
    int touches_ = 0;
};

} // namespace app

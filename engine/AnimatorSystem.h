#pragma once
#include "engine/Ref.h"

#include <vector>

namespace eng {

class Animator;
class ClipPlayer;
class Engine;

// Moves every active animator and clip player on once per frame, in the animate phase
// (after routines, before tweens), by the scaled frame step. Each registers itself while
// it is active and enabled; they advance in the order they became active.
class AnimatorSystem {
public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ClipPlayer& player);
    void remove(ClipPlayer& player);

    // One frame of playback by `dt` scaled seconds: animators first, then clip players.
    void advance(double dt);

private:
    template <class T>
    static void advanceAll(std::vector<Ref<T>>& list, double dt);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> players_;
};

// The engine's animator system, installed with its phase hook on first use.
AnimatorSystem& animatorSystem(Engine& engine);

} // namespace eng

/*
 * Keeps a list of running animators and one of clip players, and moves both on when the engine's
 * animate phase calls its hook. The lists hold Refs that can turn null, so dead entries are swept
 * out on removal and at the start of each pass.
 */
#include "engine/AnimatorSystem.h"

#include "engine/Animator.h"
#include "engine/ClipPlayer.h"
#include "engine/Engine.h"

#include <algorithm>
#include <memory>

namespace eng {
namespace {

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r == &item; });
}

} // namespace

void AnimatorSystem::add(Animator& animator) { addOnce(animators_, animator); }
void AnimatorSystem::remove(Animator& animator) { removeFrom(animators_, animator); }
void AnimatorSystem::add(ClipPlayer& player) { addOnce(players_, player); }
void AnimatorSystem::remove(ClipPlayer& player) { removeFrom(players_, player); }

// Over a copy: playback may activate or deactivate others (an active-flag curve, a hook).
template <class T>
void AnimatorSystem::advanceAll(std::vector<Ref<T>>& list, double dt) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    const std::vector<Ref<T>> snapshot = list;
    for (const Ref<T>& r : snapshot)
        if (T* item = r.get(); item && item->isActiveAndEnabled()) item->advance(dt);
}

void AnimatorSystem::advance(double dt) {
    advanceAll(animators_, dt);
    advanceAll(players_, dt);
}

AnimatorSystem& animatorSystem(Engine& engine) {
    if (AnimatorSystem* system = engine.services().get<AnimatorSystem>()) return *system;
    auto system = std::make_shared<AnimatorSystem>();
    // The services hold the lasting reference; the local one ends with this call.
    engine.services().set(system);
    // Weak, so a system taken out of the services stops being driven instead of dangling.
    engine.addPhaseHook(FramePhase::Animate, [&engine, weak = std::weak_ptr<AnimatorSystem>(system)] {
        if (const auto s = weak.lock()) s->advance(engine.time().dt());
    });
    return *system;
}

} // namespace eng

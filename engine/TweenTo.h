#pragma once
#include "engine/Tween.h"
#include "engine/TweenValueMotion.h"

#include <functional>
#include <type_traits>

namespace eng {

// Generic tweens over any float, Vec2, Vec3 or Color a target exposes through a
// getter and a setter (alpha, fill amount, slider value, scroll position, ...).
// The target is what kills and destruction go by; the setter should only touch it.

// From the value read when the tween begins to `end`.
template <TweenValue T>
Tween tweenTo(const Tracked& target, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, double duration, TweenSettings settings = {}) {
    using Motion = TweenValueMotion<T>;
    return {target, std::make_unique<Motion>(std::move(get), std::move(set), std::nullopt, end, Motion::End::Absolute),
            duration, std::move(settings)};
}

// From `start` to `end`; the start value is written when the tween begins.
template <TweenValue T>
Tween tweenFromTo(const Tracked& target, std::type_identity_t<std::function<void(T)>> set, T start, T end,
                  double duration, TweenSettings settings = {}) {
    using Motion = TweenValueMotion<T>;
    return {target, std::make_unique<Motion>(nullptr, std::move(set), start, end, Motion::End::Absolute), duration,
            std::move(settings)};
}

// From the value read when the tween begins, by `offset`.
template <TweenValue T>
Tween tweenBy(const Tracked& target, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T offset, double duration,
              TweenSettings settings = {}) {
    using Motion = TweenValueMotion<T>;
    return {target,
            std::make_unique<Motion>(std::move(get), std::move(set), std::nullopt, offset, Motion::End::Relative),
            duration, std::move(settings)};
}

} // namespace eng

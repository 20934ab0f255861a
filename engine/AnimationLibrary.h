#pragma once
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Content;
class Engine;
struct DataAsset;

// Loads animation clips and animator controllers from content data ("<path>.json") and
// shares them while anyone holds them, re-reading a path only when the content behind it
// changed (a pack mounted, say).
//
// A clip:
//   {"length": 1.0,           seconds; left out: the time of the last key or event
//    "loop": true,            wrap around (false: hold the last pose after the end)
//    "curves": [{"property": "position.x" | "position.y" | "scale.x" | "scale.y" | "rotation"
//                            | "color" | "color.a" | "active" | "sprite",
//                "path": "Child/Sub",          below the playing object; left out: the object
//                "interpolation": "linear" | "step",   active and sprite curves always step
//                "keys": [{"t": 0, "v": 1.5}]}],
//    "events": [{"t": 0.5, "hook": "Name", "arg": 3 | 0.5 | "text" | {...}}]}
//   Values: numbers (rotation in degrees); colours [r, g, b] or [r, g, b, a] in 0..1 on the
//   target's SpriteRenderer ("color.a" sets only the alpha); true/false for the active flag;
//   sprite references "atlas/path#frame". An event calls the hook of that name on the first
//   component of the playing object that has one, with "arg" as its argument.
//
// A controller:
//   {"parameters": [{"name": "Hit", "type": "trigger" | "bool" | "int" | "float", "default": 0}],
//    "default": "Idle",        left out: the first state
//    "states": [{"name": "Idle", "clip": "res:anim/idle" (or "anim/idle"; left out: plays nothing),
//                "speed": 1, "speedParameter": "IdleSpeed"}],
//    "transitions": [{"from": "Idle" | "any", "to": "Sing",
//                     "conditions": [{"parameter": "Hit",
//                                     "mode": "if" | "ifNot"                (trigger, bool)
//                                           | "greater" | "less" | "equals" | "notEquals",  (int, float)
//                                     "value": 0}],
//                     "exitTime": 0.9,          normalized time of the source state
//                     "hasExitTime": true,      left out: whether exitTime is given; true
//                                               without an exitTime means 1
//                     "canTransitionToSelf": true}]}   (any-state transitions only)
//   "any" is not a state name. All conditions must hold, and the exit time be reached, for a
//   transition to be taken. A state naming a missing clip or parameter is logged and plays
//   nothing; a transition naming a missing state or parameter is logged and dropped.
class AnimationLibrary {
public:
    explicit AnimationLibrary(Content& content) : content_(content) {}

    // By content path, written plain ("anim/idle") or as an asset reference ("res:anim/idle").
    // Null (logged) when missing or unreadable.
    std::shared_ptr<const AnimationClip> clip(std::string_view path);
    std::shared_ptr<const AnimatorController> controller(std::string_view path);

private:
    template <class T>
    struct Entry {
        std::weak_ptr<const DataAsset> source;
        std::weak_ptr<const T> parsed;
    };
    template <class T>
    using Cache = std::map<std::string, Entry<T>, std::less<>>;

    template <class T, class Parse>
    std::shared_ptr<const T> load(Cache<T>& cache, std::string_view path, Parse parse);

    Content& content_;
    Cache<AnimationClip> clips_;
    Cache<AnimatorController> controllers_;
};

// The engine's animation library, made on first use.
AnimationLibrary& animationLibrary(Engine& engine);

} // namespace eng

/*
 * Fills an engine with repeatable loads for the benchmarks to time. Callers make the engine from
 * quietHeadless, add any mix of sprites, tweens and characters, and step once before timing.
 * Positions, angles and kinds follow from the loop index, so equal counts give equal scenes. The
 * animators that addCharacters returns are created through the engine, so use them only while it
 * lives.
 */
#pragma once
// Scenes the benchmarks share: sprites, endless tweens and animated characters.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/Hooks.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

#include <memory>
#include <vector>

namespace bench {

// Also turns log printing off for the whole process, not just for the engine built from the
// config.
inline eng::EngineConfig quietHeadless() {
    eng::Log::setPrinting(false);
    return {};
}

// Has a size and pivot but no texture, which is enough for posing and bounds.
inline std::shared_ptr<const eng::Sprite> noteSprite() {
    auto s = std::make_shared<eng::Sprite>();
    s->name = "note";
    s->width = 128;
    s->height = 128;
    s->pivot = {0.5f, 0};
    return s;
}

// Sprites spread over a portrait screen, each with its own pose.
inline void fillStage(eng::Engine& e, int count) {
    const auto sprite = noteSprite();
    eng::SceneObject* stage = e.createObject("Stage");
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = e.createObject("Sprite", stage);
        // Rows of 40 with x from -3 to 2.85. With 2,000 sprites y runs from -5 to 4.8; a larger
        // count adds rows above that.
        o->setLocalPosition({static_cast<float>(i % 40) * 0.15f - 3, static_cast<float>(i / 40) * 0.2f - 5, 0});
        o->setLocalRotationZ(static_cast<float>(i % 360));
        auto* r = o->add<eng::SpriteRenderer>();
        r->setSprite(sprite);
        r->setSortingOrder(i % 8);
    }
}

// Moves, spins and scale pulses that never end, so the count holds for the whole run.
inline void addEndlessTweens(eng::Engine& e, int count) {
    eng::Tweens& tw = eng::tweens(e);
    // Yoyo runs each tween back the way it came, so moves and pulses repeat without a jump.
    const eng::TweenSettings endless{.loops = eng::kInfiniteLoops, .loopType = eng::LoopType::Yoyo};
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = e.createObject("T");
        switch (i % 3) {
        case 0: tw.play(eng::moveLocalYTo(*o, 1, 0.5, endless)); break;
        // A full turn ends at the angle it began with, so plain linear loops join smoothly without
        // Yoyo.
        case 1: tw.play(eng::rotateZBy(*o, 360, 1, {.ease = eng::Ease::Linear, .loops = eng::kInfiniteLoops})); break;
        default: tw.play(eng::scaleTo(*o, 1.2f, 0.25, endless)); break;
        }
    }
}

// Receives the clips' beat events, so each frame pays for real hook calls.
struct Beat : eng::Component {
    long long beats = 0;
};

inline std::shared_ptr<const eng::AnimationClip> clip(const char* path, const char* json) {
    return eng::AnimationClip::fromJson(path, eng::Json::parse(json), nullptr);
}

// Characters swaying their body on a looping idle, each triggerable into a sing
// state that returns at its end.
inline std::vector<eng::Animator*> addCharacters(eng::Engine& e, int count) {
    // The static initialiser runs once per process, so the hook is registered a single time
    // however many benchmarks call this.
    static const bool hooked = [] {
        eng::Hooks::add<Beat>("Beat", [](Beat& b, const eng::JsonNode& arg) { b.beats += arg.asInt(); });
        return true;
    }();
    (void)hooked;
    // The idle adds 1 beat per one-second loop.
    const auto idle = clip("bench/idle", R"({"length": 1, "loop": true, "curves": [
        {"property": "position.y", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 0.1}, {"t": 1, "v": 0}]},
        {"property": "scale.y", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 0.95}, {"t": 1, "v": 1}]}],
        "events": [{"t": 0, "hook": "Beat", "arg": 1}]})");
    // A sing played to its end adds 2 + 3 = 5 beats. It has no loop flag and lasts 0.4 seconds.
    const auto sing = clip("bench/sing", R"({"length": 0.4, "curves": [
        {"property": "rotation", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 0.2, "v": 8}, {"t": 0.4, "v": 0}]},
        {"property": "color.a", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 0.4, "v": 0.8}]}],
        "events": [{"t": 0, "hook": "Beat", "arg": 2}, {"t": 0.2, "hook": "Beat", "arg": 3}]})");
    // Hit leads to Sing from any state, and exitTime 1 leads back to Idle once the clip has played
    // through.
    const auto controller = eng::AnimatorController::fromJson("bench/hero", eng::Json::parse(R"({
        "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1}],
        "default": "Idle",
        "states": [{"name": "Idle", "clip": "bench/idle", "speedParameter": "IdleSpeed"}, {"name": "Sing", "clip": "bench/sing"}],
        "transitions": [{"from": "any", "to": "Sing", "conditions": [{"parameter": "Hit", "mode": "if"}]},
                        {"from": "Sing", "to": "Idle", "exitTime": 1}]})"),
        [&](std::string_view ref) { return ref == "bench/idle" ? idle : sing; });

    std::vector<eng::Animator*> animators;
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = e.createObject("Hero");
        o->add<Beat>();
        // The child's name must match the "Body" path in the curves, and its renderer gives the
        // color.a curve something to change.
        e.createObject("Body", o)->add<eng::SpriteRenderer>();
        auto* a = o->add<eng::Animator>();
        // All characters share one controller and its clips.
        a->setController(controller);
        animators.push_back(a);
    }
    return animators;
}

} // namespace bench

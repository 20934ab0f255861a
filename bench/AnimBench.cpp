#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/Hooks.h"
#include "engine/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using eng::Json;

// Receives the clips' beat events, so each frame pays for real hook calls.
struct Beat : eng::Component {
    long long beats = 0;
};

std::shared_ptr<const eng::AnimationClip> clip(const char* path, const char* json) {
    return eng::AnimationClip::fromJson(path, Json::parse(json), nullptr);
}

// One headless frame with `range(0)` characters, each an animator swaying its body on a
// looping idle and, staggered, triggered into a sing state that returns at its end.
void BM_FrameWithAnimators(benchmark::State& state) {
    eng::Log::setPrinting(false);
    static const bool hooked = [] {
        eng::Hooks::add<Beat>("Beat", [](Beat& b, const eng::JsonNode& arg) { b.beats += arg.asInt(); });
        return true;
    }();
    (void)hooked;
    eng::Engine e;
    const auto idle = clip("bench/idle", R"({"length": 1, "loop": true, "curves": [
        {"property": "position.y", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 0.1}, {"t": 1, "v": 0}]},
        {"property": "scale.y", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 0.95}, {"t": 1, "v": 1}]}],
        "events": [{"t": 0, "hook": "Beat", "arg": 1}]})");
    const auto sing = clip("bench/sing", R"({"length": 0.4, "curves": [
        {"property": "rotation", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 0.2, "v": 8}, {"t": 0.4, "v": 0}]},
        {"property": "color.a", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 0.4, "v": 0.8}]}],
        "events": [{"t": 0, "hook": "Beat", "arg": 2}, {"t": 0.2, "hook": "Beat", "arg": 3}]})");
    const auto controller = eng::AnimatorController::fromJson("bench/hero", Json::parse(R"({
        "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1}],
        "default": "Idle",
        "states": [{"name": "Idle", "clip": "bench/idle", "speedParameter": "IdleSpeed"}, {"name": "Sing", "clip": "bench/sing"}],
        "transitions": [{"from": "any", "to": "Sing", "conditions": [{"parameter": "Hit", "mode": "if"}]},
                        {"from": "Sing", "to": "Idle", "exitTime": 1}]})"),
        [&](std::string_view ref) { return ref == "bench/idle" ? idle : sing; });

    std::vector<eng::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* o = e.createObject("Hero");
        o->add<Beat>();
        e.createObject("Body", o)->add<eng::SpriteRenderer>();
        auto* a = o->add<eng::Animator>();
        a->setController(controller);
        animators.push_back(a);
    }
    e.step();
    std::size_t frame = 0;
    for (auto _ : state) {
        animators[frame++ % animators.size()]->setTrigger("Hit");
        e.frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimators)->Arg(50);

} // namespace

#include "engine/Engine.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// One headless frame with this many tweens running: moves, spins and scale pulses
// that never end, so the count holds for the whole run.
void BM_FrameWithRunningTweens(benchmark::State& state) {
    eng::Log::setPrinting(false);
    eng::Engine e;
    eng::Tweens& tw = eng::tweens(e);
    const eng::TweenSettings endless{.loops = eng::kInfiniteLoops, .loopType = eng::LoopType::Yoyo};
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* o = e.createObject("T");
        switch (i % 3) {
        case 0:
            tw.play(eng::moveLocalYTo(*o, 1, 0.5, endless));
            break;
        case 1:
            tw.play(eng::rotateZBy(*o, 360, 1, {.ease = eng::Ease::Linear, .loops = eng::kInfiniteLoops}));
            break;
        default:
            tw.play(eng::scaleTo(*o, 1.2f, 0.25, endless));
            break;
        }
    }
    e.step();
    for (auto _ : state) e.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(500);

} // namespace

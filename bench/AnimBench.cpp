#include "StageFixtures.h"

#include <benchmark/benchmark.h>

namespace {

// One headless frame with `range(0)` characters; one of them is triggered to sing each frame.
void BM_FrameWithAnimators(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    const auto animators = bench::addCharacters(e, static_cast<int>(state.range(0)));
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

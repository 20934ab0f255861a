/*
 * Times frames in which a fixed number of endless tweens run, after one untimed step, and reports
 * the rate per tween.
 */
#include "StageFixtures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameWithRunningTweens(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    bench::addEndlessTweens(e, static_cast<int>(state.range(0)));
    e.step();
    for (auto _ : state) e.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(500);

} // namespace

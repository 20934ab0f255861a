/*
 * Measures sprite and collider work on headless engines: a whole frame over a stage of sprites,
 * the world bounds of those sprites, and one physics step over a row of triggers. The sprite
 * benchmarks share fillStage, while the trigger benchmark places its own objects.
 */
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"

#include "StageFixtures.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kSprites = 2000;
using bench::fillStage;
using bench::quietHeadless;

void BM_HeadlessFrameWith2000Sprites(benchmark::State& state) {
    eng::Engine e(quietHeadless());
    fillStage(e, kSprites);
    e.step();
    for (auto _ : state) e.frame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_HeadlessFrameWith2000Sprites);

// What placing characters and the camera from sprite bounds costs.
void BM_WorldBoundsOf2000Sprites(benchmark::State& state) {
    eng::Engine e(quietHeadless());
    fillStage(e, kSprites);
    // Gathered before the loop, so the search is not part of the figure.
    const std::vector<eng::SpriteRenderer*> renderers = e.findAll<eng::SpriteRenderer>();
    for (auto _ : state)
        for (const eng::SpriteRenderer* r : renderers) benchmark::DoNotOptimize(r->worldBounds());
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_WorldBoundsOf2000Sprites);

// A row of triggers along a stage, each meeting its neighbours; contacts are swept along x.
void BM_TriggerStep(benchmark::State& state) {
    eng::Engine e(quietHeadless());
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* o = e.createObject("Trigger");
        // Neighbours are 0.4 apart in x and 0.3 in y, less than the 0.5 box, so they overlap.
        // After every seventh trigger y drops from 1.8 to 0, which breaks the chain there.
        o->setLocalPosition({static_cast<float>(i) * 0.4f, static_cast<float>(i % 7) * 0.3f, 0});
        o->add<eng::Collider>()->setBox({0.5f, 0.5f});
    }
    eng::Physics& physics = eng::Physics::of(e);
    // Steps physics directly, without the rest of a frame.
    for (auto _ : state) physics.fixedStep();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerStep)->Arg(50)->Arg(200)->Arg(1000);

} // namespace

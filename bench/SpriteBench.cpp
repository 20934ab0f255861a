#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSprites = 2000;

std::shared_ptr<const eng::Sprite> noteSprite() {
    auto s = std::make_shared<eng::Sprite>();
    s->name = "note";
    s->width = 128;
    s->height = 128;
    s->pivot = {0.5f, 0};
    return s;
}

// A stage of sprites spread over a portrait screen, each with its own pose.
void fillStage(eng::Engine& e, int count) {
    const auto sprite = noteSprite();
    eng::SceneObject* stage = e.createObject("Stage");
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = e.createObject("Sprite", stage);
        o->setLocalPosition({static_cast<float>(i % 40) * 0.15f - 3, static_cast<float>(i / 40) * 0.2f - 5, 0});
        o->setLocalRotationZ(static_cast<float>(i % 360));
        auto* r = o->add<eng::SpriteRenderer>();
        r->setSprite(sprite);
        r->setSortingOrder(i % 8);
    }
}

eng::EngineConfig quietHeadless() {
    eng::Log::setPrinting(false);
    return {};
}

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
        o->setLocalPosition({static_cast<float>(i) * 0.4f, static_cast<float>(i % 7) * 0.3f, 0});
        o->add<eng::Collider>()->setBox({0.5f, 0.5f});
    }
    eng::Physics& physics = eng::Physics::of(e);
    for (auto _ : state) physics.fixedStep();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerStep)->Arg(50)->Arg(200)->Arg(1000);

} // namespace

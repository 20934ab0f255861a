/*
 * Measures a battle-sized frame in two stages: building the draw list alone, and building it and
 * drawing it in software. Both benchmarks use the same scene from buildFrame and count sprites
 * plus UI elements as items, so the difference between them is mainly the drawing. The scene does
 * not change between iterations.
 */
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/FrameDraw.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/OffscreenRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include "StageFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kSprites = 2000;
constexpr int kUiElements = 200;
constexpr int kTexts = 20;  // of the UI elements

// Paints an opaque square with a red ramp across and a green ramp down. The ramps rise by 4 a
// pixel, so a side of 64 ends at 63 * 4 = 252; a larger side would wrap past 255.
std::shared_ptr<const eng::Sprite> paintedSprite(int side) {
    std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[static_cast<std::size_t>(side * side * 4)]);
    for (int i = 0; i < side * side; ++i) {
        pixels[static_cast<std::size_t>(i * 4)] = static_cast<std::uint8_t>(i % side * 4);
        pixels[static_cast<std::size_t>(i * 4 + 1)] = static_cast<std::uint8_t>(i / side * 4);
        pixels[static_cast<std::size_t>(i * 4 + 2)] = 200;
        pixels[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    auto texture = std::make_shared<eng::Texture>();
    texture->path = "bench";
    texture->width = texture->height = side;
    texture->pixels = pixels;
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = texture;
    sprite->width = sprite->height = static_cast<float>(side);
    return sprite;
}

// A battle-sized frame: 2,000 turned, tinted sprites over a portrait screen and a
// canvas of 200 elements (images, some with a sprite, and texts).
void buildFrame(eng::Engine& e) {
    eng::SceneObject* camera = e.createObject("Main Camera");
    camera->setLocalPosition({0, 0, -10});
    camera->add<eng::Camera>();
    // One sprite, and so one texture, serves all the notes.
    const auto note = paintedSprite(64);
    for (int i = 0; i < kSprites; ++i) {
        eng::SceneObject* o = e.createObject("Note");
        // A grid of 40 columns and 50 rows: x runs from -3 to 2.85 and y from -5 to 4.8. Depth
        // cycles through 0 to 4, in front of the camera at -10.
        o->setLocalPosition({static_cast<float>(i % 40) * 0.15f - 3, static_cast<float>(i / 40) * 0.2f - 5,
                             static_cast<float>(i % 5)});
        o->setLocalRotationZ(static_cast<float>(i % 360));
        auto* r = o->add<eng::SpriteRenderer>();
        r->setSprite(note);
        // Eight sorting orders are interleaved with the depths, so creation order is not drawing
        // order.
        r->setSortingOrder(i % 8);
        // Sprites 0, 3, 6 and so on are translucent; the texture itself is opaque, so this tint is
        // what makes them blend.
        r->setColor({1, 1, 1, i % 3 ? 1.0f : 0.6f});
    }

    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->add<eng::Canvas>();
    canvas->add<eng::CanvasScaler>();
    const auto icon = paintedSprite(32);
    for (int i = 0; i < kUiElements; ++i) {
        eng::SceneObject* o = e.createObject("Element", canvas);
        auto* rect = o->add<eng::RectTransform>();
        rect->setSizeDelta({120, 48});
        // Four columns at x -210, -70, 70 and 210, and 50 rows from y -500 to 480. Rows are 20
        // apart but elements 48 high, so neighbours in a column overlap.
        rect->setAnchoredPosition({static_cast<float>(i % 4) * 140 - 210, static_cast<float>(i / 4) * 20 - 500});
        // 200 / 20 = 10, so elements 0, 10, 20 and so on are texts, 20 in all.
        if (i % (kUiElements / kTexts) == 0) {
            o->add<eng::Text>()->setText("Điểm " + std::to_string(i));
        } else {
            auto* image = o->add<eng::Image>();
            // Odd elements get the icon, which leaves 100 images with a sprite and 80 without.
            if (i % 2) image->setSprite(icon);
            image->setColor({0.4f, 0.6f, 1, 0.9f});
        }
    }
    e.step(2);
}

// What the world pass and the canvases cost, without drawing.
void BM_FrameDrawListOf2000SpritesAnd200UiElements(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    buildFrame(e);
    for (auto _ : state) {
        // A fresh list each time, so the figure includes growing its storage.
        eng::DrawList list;
        eng::drawFrame(e, list);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kUiElements));
}
BENCHMARK(BM_FrameDrawListOf2000SpritesAnd200UiElements)->Unit(benchmark::kMillisecond);

// The whole frame drawn by SDL's software renderer into a 1080 x 1920 surface.
void BM_SoftwareFrameOf2000SpritesAnd200UiElements(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    buildFrame(e);
    // Created outside the loop, so setting up the renderer is not timed.
    const auto target = eng::OffscreenRenderer::create(e.input().screenWidth(), e.input().screenHeight());
    if (!target) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        eng::DrawList list;
        eng::drawFrame(e, list);
        target->draw(list);
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kUiElements));
}
BENCHMARK(BM_SoftwareFrameOf2000SpritesAnd200UiElements)->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Measures the UI on a menu-like scrolling list, separately for laying it out and for turning it
 * into a draw list. Both benchmarks build the same list with buildList and report their rate per
 * row or cell. The drawing benchmark lays the list out once beforehand, so its loop holds no
 * forced layout.
 */
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ContentSizeFitter.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/UiSystem.h"
#include "engine/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

namespace {

// 40 rows of 1 + 4 elements give the 200 in the benchmark names; canvas, list and content are not
// counted.
constexpr int kRows = 40;
constexpr int kCellsPerRow = 4;
// Rows and their cells.
constexpr int kElements = kRows * (1 + kCellsPerRow);

// Adds an Image to each element, so rows and cells all have something to draw.
eng::RectTransform* element(eng::Engine& e, const char* name, eng::SceneObject* parent, eng::Vec2 size) {
    auto* rt = e.createObject(name, parent)->add<eng::RectTransform>();
    rt->setSizeDelta(size);
    rt->object().add<eng::Image>();
    return rt;
}

// A song list as the menus build it: a scaled canvas, a scroll view whose content
// is a fitted column of rows, each a row of cells.
void buildList(eng::Engine& e) {
    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->add<eng::Canvas>();
    canvas->add<eng::CanvasScaler>();
    eng::RectTransform* list = element(e, "List", canvas, {600, 1000});
    auto* view = list->object().add<eng::ScrollView>();
    eng::RectTransform* content = e.createObject("Content", &list->object())->add<eng::RectTransform>();
    // Anchored along the parent's top edge with the pivot at the top, so the content grows
    // downwards as its height changes.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    auto* column = content->object().add<eng::VerticalLayoutGroup>();
    column->setSpacing(8);
    // The column sets the rows' widths but leaves their heights at 120.
    column->setControlChildSize(true, false);
    column->setExpandChildSize(true, false);
    // Makes the content as tall as its rows: 40 * 120 plus 39 gaps of 8 is 5,112, far more than
    // the 1,000 of the list, so there is something to scroll.
    content->object().add<eng::ContentSizeFitter>()->setVerticalFit(eng::FitMode::Preferred);
    view->setContent(content);
    for (int r = 0; r < kRows; ++r) {
        eng::RectTransform* row = element(e, "Row", &content->object(), {600, 120});
        auto* cells = row->object().add<eng::HorizontalLayoutGroup>();
        // With this padding the 100-high cells fill the row's 120 exactly. Across, 4 * 100 + 3 * 6
        // + 20 = 438 fits within 600.
        cells->setPadding({10, 10, 10, 10});
        cells->setSpacing(6);
        cells->setChildAlignment(eng::ChildAlignment::MiddleLeft);
        for (int c = 0; c < kCellsPerRow; ++c) element(e, "Cell", &row->object(), {100, 100});
    }
}

eng::EngineConfig quietHeadless() {
    eng::Log::setPrinting(false);
    return {};
}

void BM_UiLayoutOf200Elements(benchmark::State& state) {
    eng::Engine e(quietHeadless());
    buildList(e);
    eng::UiSystem& ui = eng::ui(e);
    // The first layout is done untimed, so the loop measures repeated passes over a list already
    // laid out.
    ui.forceLayout();
    for (auto _ : state) ui.forceLayout();
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_UiLayoutOf200Elements);

// What the render pass asks of the UI each frame, without the renderer.
void BM_UiDrawListOf200Elements(benchmark::State& state) {
    eng::Engine e(quietHeadless());
    buildList(e);
    eng::ui(e).forceLayout();
    eng::DrawList out;
    for (auto _ : state) {
        // Emptied and reused, since otherwise each pass would add its quads to those of the last.
        out.clear();
        eng::drawCanvases(e, out);
        benchmark::DoNotOptimize(out.quads().data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_UiDrawListOf200Elements);

} // namespace

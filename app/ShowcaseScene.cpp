/*
 * Builds a demo scene in two halves: a world with a camera and a badge that gives off sparks, and
 * a canvas with a title, a notice and a panel of controls. Control runs once from
 * buildShowcaseScene through the builders; afterwards only the button's and the slider's callbacks
 * act. The badge is what joins the halves: buildWorld returns it and the slider rescales it, so
 * the world has to be built before the panel. The callbacks outlive the builders, so they hold
 * their targets through eng::Ref and test them before use.
 */
#include "app/ShowcaseScene.h"

#include "app/UiElement.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace app {
namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;

constexpr Color kGold{1.0f, 0.82f, 0.35f, 1};
constexpr Color kBlue{0.18f, 0.55f, 0.95f, 1};
constexpr Color kPanel{0.1f, 0.1f, 0.16f, 0.9f};
// The badge is 128 pixels: 1.28 units at scale 1.
constexpr float kBadgeScaleMin = 0.75f, kBadgeScaleMax = 1.5f;

// An element covering its parent, less `inset` on every side.
eng::RectTransform* filling(eng::Engine& engine, const char* name, SceneObject* parent, float inset = 0) {
    SceneObject* o = engine.createObject(name, parent);
    auto* rect = o->add<eng::RectTransform>();
    // With the anchors on the parent's opposite corners, the size delta is added to the parent's
    // size instead of being the size itself. An inset of 12 gives -24, so a row 56 high holds a
    // title 32 high.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({-2 * inset, -2 * inset});
    rect->setAnchoredPosition({0, 0});
    return rect;
}

// A text filling an element.
eng::Text* label(eng::RectTransform* at, std::string text, int size, Color color = Color::white(),
                 eng::HorizontalAlign horizontal = eng::HorizontalAlign::Center) {
    // The text goes on the element's own object, so its box is the element's rectangle and long
    // strings wrap at that width.
    auto* t = at->object().add<eng::Text>();
    t->setText(std::move(text));
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment({horizontal, eng::VerticalAlign::Middle});
    t->setWrap(true);
    return t;
}

// Returns the badge because the slider built later needs it as its target.
SceneObject* buildWorld(eng::Engine& engine) {
    SceneObject* camera = engine.createObject("Main Camera");
    // Set back along z, since the badge lies at z = 0.
    camera->setLocalPosition({0, 0, -10});
    camera->add<eng::Camera>();

    SceneObject* badge = engine.createObject("Badge");
    badge->setLocalPosition({0, 2.8f, 0});
    badge->setLocalScale({1.1f, 1.1f, 1});
    // A missing image is logged and leaves the place empty.
    badge->add<eng::SpriteRenderer>()->setSprite(eng::resolveSprite(engine.content(), "showcase/badge"));

    // A child of the badge, so the sparks' object moves and scales with it when the slider changes
    // the badge.
    auto* sparks = engine.createObject("Sparks", badge)->add<eng::ParticleSystem>();
    eng::ParticleSettings& s = sparks->settings();
    s.burst = 16;
    s.rate = 24;
    s.lifetime = 1.2f;
    s.startSpeed = 1.4f;
    s.startSize = 0.09f;
    s.gravity = 0.6f;
    s.sortingOrder = -1;  // behind the badge
    sparks->setStartColor(kGold);
    return badge;
}

// Positions in the panel are offsets from its centre, upward positive. The panel is 620 high and
// so reaches from -310 to 310; this button covers 190 to 270.
void buildButton(eng::Engine& engine, SceneObject* panel) {
    eng::RectTransform* button = element(engine, "Button", panel, {0, 230}, {300, 80});
    button->object().add<eng::Image>()->setColor(kBlue);
    label(filling(engine, "Label", &button->object()), "Bấm thử", 32);

    eng::Text* status = label(element(engine, "Status", panel, {0, 160}, {560, 44}), "Chưa bấm lần nào", 24,
                              {0.8f, 0.85f, 0.95f, 1});
    // The count is shared with the callback because it has to live on after this function returns.
    auto presses = std::make_shared<int>(0);
    button->object().add<eng::Button>()->clicked().connect([status = eng::Ref<eng::Text>(status), presses] {
        ++*presses;
        eng::Log::info("Showcase button pressed {} times", *presses);
        if (status) status->setText(fmt::format("Đã bấm {} lần", *presses));
    });
}

void buildSlider(eng::Engine& engine, SceneObject* panel, SceneObject* badge) {
    label(element(engine, "Slider Label", panel, {0, 100}, {560, 40}), "Kích thước huy hiệu", 24);
    eng::RectTransform* track = element(engine, "Slider", panel, {0, 55}, {420, 28});
    track->object().add<eng::Image>()->setColor({0.25f, 0.25f, 0.32f, 1});
    // The fill sits in an area of its own that covers the track, and the handle below gets a
    // separate one, so the slider can move either within the full track.
    eng::RectTransform* fill = filling(engine, "Fill", &filling(engine, "Fill Area", &track->object())->object());
    fill->object().add<eng::Image>()->setColor(kGold);
    eng::RectTransform* handle =
        element(engine, "Handle", &filling(engine, "Handle Area", &track->object())->object(), {0, 0}, {44, 16});
    // Full height plus 8 above and below; the slider moves it along.
    handle->setAnchors({0.5f, 0}, {0.5f, 1});
    handle->setAnchoredPosition({0, 0});
    handle->object().add<eng::Image>()->setColor(Color::white());

    auto* slider = track->object().add<eng::Slider>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    // Matches the badge's starting scale: 0.75 + 0.75 * 0.47 is about 1.10, the 1.1 set in
    // buildWorld. Change one and the other has to follow, or the badge jumps at the first drag.
    slider->setValueWithoutNotify(0.47f);
    slider->changed().connect([badge = eng::Ref<SceneObject>(badge)](float v) {
        // Maps the slider's 0 to 1 linearly onto the badge's scale range, so the middle, 0.5,
        // gives 1.125.
        const float scale = kBadgeScaleMin + (kBadgeScaleMax - kBadgeScaleMin) * v;
        if (badge) badge->setLocalScale({scale, scale, 1});
    });
}

void buildScrollView(eng::Engine& engine, SceneObject* panel) {
    eng::RectTransform* view = element(engine, "Song List", panel, {0, -150}, {460, 280});
    view->object().add<eng::Image>()->setColor({0.05f, 0.05f, 0.09f, 1});
    eng::RectTransform* content = element(engine, "Content", &view->object(), {0, 0}, {0, 0}, {0, 1});
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width and grows downward as rows make it taller.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    auto* rows = content->object().add<eng::VerticalLayoutGroup>();
    rows->setPadding({10, 10, 10, 10});
    rows->setSpacing(8);
    // The group sets the rows' width only; their height stays the 56 given below.
    rows->setControlChildSize(true, false);
    rows->setExpandChildSize(true, false);
    // Gives the content the height of its rows: 15 * 56 + 14 gaps of 8 + 2 * 10 padding = 972,
    // well over the 280 of the view, so there is something to scroll.
    content->object().add<eng::ContentSizeFitter>()->setVerticalFit(eng::FitMode::Preferred);

    for (int i = 1; i <= 15; ++i) {
        const std::string name = fmt::format("Row {}", i);
        eng::RectTransform* row = element(engine, name.c_str(), &content->object(), {0, 0}, {0, 56});
        // Odd and even rows differ in shade so that neighbours can be told apart.
        row->object().add<eng::Image>()->setColor(i % 2 ? Color{0.16f, 0.17f, 0.26f, 1} : Color{0.2f, 0.21f, 0.31f, 1});
        label(filling(engine, "Title", &row->object(), 12), fmt::format("Bài hát số {}", i), 24, Color::white(),
              eng::HorizontalAlign::Left);
    }
    auto* scroll = view->object().add<eng::ScrollView>();
    scroll->setContent(content);
    scroll->setHorizontal(false);
}

} // namespace

void buildShowcaseScene(eng::Engine& engine) {
    // Comes first, as the slider below takes the badge.
    SceneObject* badge = buildWorld(engine);

    SceneObject* canvas = engine.createObject("Canvas");
    canvas->add<eng::Canvas>();
    canvas->add<eng::CanvasScaler>();

    // Anchored to the top edge of the canvas, so its centre stays 70 below that edge at any
    // height; the notice and the panel are placed from the middle.
    label(element(engine, "Title", canvas, {0, -70}, {600, 80}, {0.5f, 1}), "Tapline", 52, kGold);
    label(element(engine, "Notice", canvas, {0, 150}, {560, 110}),
          "<color=#FFD25A>Cần mạng</color> để chơi bài hát trong khu vực này !!!", 30);

    SceneObject* panel = &element(engine, "Panel", canvas, {0, -235}, {600, 620})->object();
    panel->add<eng::Image>()->setColor(kPanel);
    buildButton(engine, panel);
    buildSlider(engine, panel, badge);
    buildScrollView(engine, panel);
}

} // namespace app

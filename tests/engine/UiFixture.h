#pragma once
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// A graphic with a chosen preferred size that draws one solid quad: stands in for
// a text label where only its size matters.
struct SizedBox : eng::Graphic {
    eng::Vec2 preferred;
    void draw(eng::DrawList& out) const override {
        eng::DrawQuad q;
        q.corners = rectTransform()->screenCorners(rectTransform()->rect());
        q.color = color();
        out.add(q);
    }
    eng::Vec2 preferredSize() const override { return preferred; }
};

// A headless engine on a 1080 x 1920 portrait screen, and helpers that build UI
// in pixels: a canvas without a scaler has one unit per pixel.
class UiFixture : public ::testing::Test {
public:
    UiFixture() { eng::registerUiTypes(); }

    eng::Canvas* canvas(const char* name = "Canvas", int sortingOrder = 0) {
        eng::SceneObject* o = e.createObject(name);
        auto* c = o->add<eng::Canvas>();
        c->setSortingOrder(sortingOrder);
        return c;
    }

    // An element covering `px` (x, y from the bottom left of its parent's rectangle).
    static eng::RectTransform* box(eng::SceneObject& parent, const char* name, eng::UiRect px) {
        eng::SceneObject* o = parent.engine().createObject(name, &parent);
        auto* rt = o->add<eng::RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({px.width, px.height});
        rt->setAnchoredPosition({px.x, px.y});
        return rt;
    }
    static eng::RectTransform* box(eng::Component& parent, const char* name, eng::UiRect px) {
        return box(parent.object(), name, px);
    }

    // An element filling its parent.
    static eng::RectTransform* fill(eng::SceneObject& parent, const char* name) {
        eng::SceneObject* o = parent.engine().createObject(name, &parent);
        auto* rt = o->add<eng::RectTransform>();
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        rt->setAnchoredPosition({0, 0});
        return rt;
    }

    static eng::Image* image(eng::RectTransform* rt) { return rt->object().add<eng::Image>(); }

    eng::UiSystem& ui() { return eng::ui(e); }

    eng::DrawList drawn() {
        ui().forceLayout();
        eng::DrawList out;
        eng::drawCanvases(e, out);
        return out;
    }

    eng::Engine e;
};

inline bool near(eng::UiRect a, eng::UiRect b, float eps = 0.01f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.width - b.width) <= eps &&
           std::abs(a.height - b.height) <= eps;
}

inline std::string show(eng::UiRect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

} // namespace test

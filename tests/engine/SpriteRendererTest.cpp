/*
 * Checks the world bounds a sprite renderer reports under different pivots, poses and parents, and
 * how its template fields are read. The fixture's helper puts a posed object into the test's own
 * engine, a free function supplies a 200 x 100 pixel sprite, and the bounds tests compare the box
 * with centres and sizes worked out by hand. The template test starts from JSON text instead, so
 * it registers the component type before it instantiates anything.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using eng::Vec2;
using eng::Vec3;

// 200 x 100 pixels: 2 x 1 units at 100 pixels per unit.
std::shared_ptr<const eng::Sprite> sprite(Vec2 pivot, float pixelsPerUnit = 100) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = "card";
    s->width = 200;
    s->height = 100;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

class SpriteRendererTest : public ::testing::Test {
protected:
    eng::SpriteRenderer* renderer(Vec3 position, Vec3 scale = {1, 1, 1}, float rotation = 0,
                                  eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = e.createObject("Card", parent);
        o->setLocalPosition(position);
        o->setLocalScale(scale);
        o->setLocalRotationZ(rotation);
        return o->add<eng::SpriteRenderer>();
    }

    eng::Engine e;
};

// The pivot is a fraction of the sprite counted from its bottom left corner, and it sits on the
// object's position. With pivot {0, 0} and a quarter turn, the box from 0 to 2 by 0 to 1 becomes
// -1 to 0 by 0 to 2, hence centre {-0.5, 1}. A negative scale mirrors about the pivot, but the
// size stays positive.
TEST_F(SpriteRendererTest, WorldBoundsFollowPivotScaleRotationAndMirroring) {
    // Both extents are 2 * cos 45 + 1 * sin 45, about 2.12.
    const float diagonal = 3 / std::sqrt(2.0f);  // a 2 x 1 box turned 45 degrees
    const struct {
        const char* name;
        Vec2 pivot;
        Vec3 position, scale;
        float rotation;
        float pixelsPerUnit;
        Vec3 center, size;
    } cases[] = {
        {"centre pivot", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 0, 100, {0, 0, 0}, {2, 1, 0}},
        {"feet pivot keeps its depth", {0.5f, 0}, {1, 2, 3}, {1, 1, 1}, 0, 100, {1, 2.5f, 3}, {2, 1, 0}},
        {"corner pivot scaled", {0, 0}, {0, 0, 0}, {2, 3, 1}, 0, 100, {2, 1.5f, 0}, {4, 3, 0}},
        {"mirrored on x grows to the left", {0, 0}, {0, 0, 0}, {-1, 1, 1}, 0, 100, {-1, 0.5f, 0}, {2, 1, 0}},
        {"mirrored on y grows downwards", {0, 0}, {0, 0, 0}, {1, -1, 1}, 0, 100, {1, -0.5f, 0}, {2, 1, 0}},
        {"quarter turn about the centre", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 90, 100, {0, 0, 0}, {1, 2, 0}},
        {"quarter turn about a corner", {0, 0}, {0, 0, 0}, {1, 1, 1}, 90, 100, {-0.5f, 1, 0}, {1, 2, 0}},
        {"eighth turn", {0.5f, 0.5f}, {5, 0, 0}, {1, 1, 1}, 45, 100, {5, 0, 0}, {diagonal, diagonal, 0}},
        {"fewer pixels per unit", {0.5f, 0}, {0, 0, 0}, {1, 1, 1}, 0, 50, {0, 1, 0}, {4, 2, 0}},
        {"pivot outside the rectangle", {0.5f, -1}, {0, 0, 0}, {1, 1, 1}, 0, 100, {0, 1.5f, 0}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        eng::SpriteRenderer* r = renderer(c.position, c.scale, c.rotation);
        r->setSprite(sprite(c.pivot, c.pixelsPerUnit));
        const eng::Bounds b = r->worldBounds();
        // Turned boxes go through sine and cosine, so exact equality would be too strict here.
        EXPECT_TRUE(eng::nearlyEqual(b.center, c.center)) << c.name << ": centre " << b.center.x << ", " << b.center.y;
        EXPECT_TRUE(eng::nearlyEqual(b.size, c.size)) << c.name << ": size " << b.size.x << ", " << b.size.y;
    }
}

// The stage doubles x and y and shifts x by 10, so local x 1 lands at 10 + 2 * 1 = 12. The feet
// pivot puts the centre half of the doubled height, 1, above the object.
TEST_F(SpriteRendererTest, WorldBoundsTakeTheWholeParentChain) {
    eng::SceneObject* stage = e.createObject("Stage");
    stage->setLocalPosition({10, 0, 0});
    stage->setLocalScale({2, 2, 1});
    eng::SpriteRenderer* r = renderer({1, 0, -2}, {1, 1, 1}, 0, stage);
    r->setSprite(sprite({0.5f, 0}));
    const eng::Bounds b = r->worldBounds();
    EXPECT_TRUE(eng::nearlyEqual(b.center, {12, 1, -2}));
    EXPECT_TRUE(eng::nearlyEqual(b.size, {4, 2, 0}));
    EXPECT_TRUE(eng::nearlyEqual(b.min(), {10, 0, -2}));
    EXPECT_TRUE(eng::nearlyEqual(b.max(), {14, 2, -2}));
}

// The scale and the turn are there to show that neither affects a box without a size.
TEST_F(SpriteRendererTest, WithoutASpriteTheBoundsAreAnEmptyBoxAtTheObject) {
    const eng::Bounds b = renderer({3, 4, 5}, {2, 2, 2}, 30)->worldBounds();
    EXPECT_EQ(b.center, (Vec3{3, 4, 5}));
    EXPECT_EQ(b.size, (Vec3{0, 0, 0}));
}

TEST_F(SpriteRendererTest, TemplateFieldsSetColourOrderAndShownAndBadOnesAreLogged) {
    eng::SpriteRenderer::registerType();
    // The fragment is spliced in right after the type entry, so it has to begin with a comma.
    auto make = [&](const std::string& fields) {
        const auto json = eng::Json::parse(R"({"components":[{"type":"SpriteRenderer")" + fields + "}]}");
        return eng::Template("test/Card", json).instantiate(e)->get<eng::SpriteRenderer>();
    };
    const eng::SpriteRenderer* set = make(R"(,"color":[1,0,0.5,0.25],"sortingOrder":200,"shown":false)");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->color(), (eng::Color{1, 0, 0.5f, 0.25f}));
    EXPECT_EQ(set->sortingOrder(), 200);
    EXPECT_FALSE(set->shown());
    EXPECT_FALSE(set->isActiveAndEnabled());

    const eng::SpriteRenderer* plain = make(R"(,"color":[0,1,0])");
    EXPECT_EQ(plain->color(), (eng::Color{0, 1, 0, 1})) << "alpha 1 when left out";
    EXPECT_EQ(plain->sortingOrder(), 0);
    EXPECT_TRUE(plain->shown());
    EXPECT_FALSE(plain->sprite());

    // A colour that is partly readable is dropped as a whole: [1,0,0,"a"] gives white, not red.
    // Each fragment has its own capture, so an earlier message cannot satisfy a later check.
    for (const char* bad : {R"(,"color":"red")", R"(,"color":[1,0])", R"(,"color":[1,0,0,"a"])"}) {
        eng::LogCapture cap;
        const eng::SpriteRenderer* r = make(bad);
        EXPECT_EQ(r->color(), eng::Color::white()) << bad;
        EXPECT_TRUE(cap.contains("color of Object in test/Card is not [r, g, b, a]")) << bad;
    }
}

} // namespace

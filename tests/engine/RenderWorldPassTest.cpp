/*
 * Turns a small scene of sprites and particles into a draw list and checks the quads in it,
 * without painting a pixel. The fixture's camera gives round numbers, so world positions convert
 * to pixels by hand. Sprites made through the fixture carry their index in the red channel, and a
 * second helper reads it back to turn quads into names, which makes draw order a list of strings.
 * The world pass is called directly, so no frame has to run first.
 */
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/WorldPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using eng::Vec3;

eng::EngineConfig smallScreen() {
    eng::EngineConfig c;
    c.screenWidth = 100;
    c.screenHeight = 200;
    return c;
}

// A 40 x 20 texture; the sprite is its top-right quarter, 0.2 x 0.1 units.
std::shared_ptr<const eng::Sprite> quarterSprite() {
    auto texture = std::make_shared<eng::Texture>();
    texture->width = 40;
    texture->height = 20;
    auto s = std::make_shared<eng::Sprite>();
    s->texture = texture;
    s->x = 20;
    // This y counts from the bottom: rows 10 to 20 are the upper half of the texture, which comes
    // out as v from 0.5 down to 0.
    s->y = 10;
    s->width = 20;
    s->height = 10;
    return s;
}

void expectCorners(const eng::DrawQuad& q, const std::array<Vec2, 4>& expected, const char* what) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3) << what << " corner " << i;
    }
}

class RenderWorldPassTest : public ::testing::Test {
protected:
    // Camera of half height 1 on a 100 x 200 screen: 100 pixels per unit, world (0, 0)
    // at pixel (50, 100).
    RenderWorldPassTest() {
        eng::SceneObject* cam = e.createObject("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        cam->add<eng::Camera>()->setSize(1);
    }

    eng::SpriteRenderer* sprite(const std::string& name, Vec3 at, int order = 0) {
        eng::SceneObject* o = e.createObject(name);
        o->setLocalPosition(at);
        auto* r = o->add<eng::SpriteRenderer>();
        r->setSprite(quarter);
        r->setSortingOrder(order);
        // The name goes in before the colour is worked out, so indices start at 1: the third
        // sprite gets red 3 / 255. Red 0 matches no name.
        names.push_back(name);
        r->setColor({static_cast<float>(names.size()) / 255, 0, 0, 1});
        return r;
    }

    // Which of the named sprites each quad came from (its colour tells).
    std::vector<std::string> drawnOrder() {
        eng::DrawList list;
        eng::WorldPass::draw(e, list);
        std::vector<std::string> out;
        for (const eng::DrawQuad& q : list.quads()) {
            // Adding 0.5 rounds to the nearest index; without it a product just under 3 would be
            // cut to 2. An index that fits no name counts as a particle.
            const auto index = static_cast<std::size_t>(q.color.r * 255 + 0.5f);
            out.push_back(index >= 1 && index <= names.size() ? names[index - 1] : "particle");
        }
        return out;
    }

    eng::Engine e{smallScreen()};
    const std::shared_ptr<const eng::Sprite> quarter = quarterSprite();
    std::vector<std::string> names;
};

TEST_F(RenderWorldPassTest, SpritesReachTheScreenThroughTheMainCamera) {
    // The position is the sprite's centre: (0.1, 0.2) lands on pixel (60, 120), and half of 20 x
    // 10 pixels to each side gives 50 to 70 by 115 to 125.
    sprite("Plain", {0.1f, 0.2f, 0});
    sprite("Mirrored", {0, 0, 0})->object().setLocalScale({-1, 1, 1});
    // A quarter turn counter-clockwise takes the corner offset (-10, -5) to (5, -10), so the first
    // corner lands on (55, 90).
    sprite("Turned", {0, 0, 0})->object().setLocalRotationZ(90);
    eng::DrawList list;
    eng::WorldPass::draw(e, list);
    // All three have the same sorting order and depth, so they arrive in creation order and can be
    // picked by index.
    ASSERT_EQ(list.quads().size(), 3u);

    const eng::DrawQuad& plain = list.quads()[0];
    expectCorners(plain, {Vec2{50, 115}, {70, 115}, {70, 125}, {50, 125}}, "plain");
    // The top-right quarter of the texture, v counted from the top.
    EXPECT_EQ(plain.uvs, (std::array<Vec2, 4>{Vec2{0.5f, 0.5f}, {1, 0.5f}, {1, 0}, {0.5f, 0}}));
    EXPECT_EQ(plain.texture, quarter->texture);
    EXPECT_FALSE(plain.clip);
    // Mirrored: the left corners of the image land on the right.
    expectCorners(list.quads()[1], {Vec2{60, 95}, {40, 95}, {40, 105}, {60, 105}}, "mirrored");
    expectCorners(list.quads()[2], {Vec2{55, 90}, {55, 110}, {45, 110}, {45, 90}}, "turned");
}

TEST_F(RenderWorldPassTest, OrderIsSortingOrderThenFarToNearThenCreationOrder) {
    sprite("Front layer", {0, 0, 0}, 1);
    eng::SpriteRenderer* far = sprite("Far", {0, 0, 5});
    sprite("Near", {0, 0, -2});
    sprite("Far too, later", {0, 0, 5});
    // At depth -50 it stands behind the camera, which is at -10, and is still drawn; the lower
    // sorting order puts it first whatever its depth.
    sprite("Back layer", {0, 0, -50}, -1);
    // This sprite and the next two give no quad, yet each takes an entry in the names, so the
    // colours of later sprites still match.
    sprite("Hidden", {0, 0, 0})->setShown(false);
    sprite("Inactive", {0, 0, 0})->object().setActive(false);
    sprite("No texture", {0, 0, 0})->setSprite(std::make_shared<eng::Sprite>());
    auto* kept = e.createObject("Kept");
    e.keepAcrossScenes(kept);
    // Its parent is kept across scenes, yet it is sorted among the scene's own sprites at depth 5
    // by when it was made.
    eng::SceneObject* child = e.createObject("Kept child", kept);
    child->setLocalPosition({0, 0, 5});
    child->add<eng::SpriteRenderer>()->setSprite(quarter);
    // The same steps as in the fixture's helper, done by hand because that helper takes no parent.
    // The name must again go in before the colour.
    names.push_back("Kept child");
    child->get<eng::SpriteRenderer>()->setColor({static_cast<float>(names.size()) / 255, 0, 0, 1});
    // Made last, though it stands right after its parent in the hierarchy.
    eng::SceneObject* late = e.createObject("Late child of Far", &far->object());
    // With no position of its own it takes depth 5 from its parent, and so ties with the other far
    // sprites.
    late->add<eng::SpriteRenderer>()->setSprite(quarter);
    names.push_back("Late child of Far");
    late->get<eng::SpriteRenderer>()->setColor({static_cast<float>(names.size()) / 255, 0, 0, 1});

    auto* sparks = e.createObject("Sparks")->add<eng::ParticleSystem>();
    // Depth 1 lies between the far group at 5 and Near at -2, so the test shows that particles and
    // sprites are sorted together.
    sparks->object().setLocalPosition({0, 0, 1});
    sparks->settings().playOnEnable = false;
    // 0.9 * 255 is about 230, well past the ten names, so these quads read back as particles.
    sparks->settings().startColor = {0.9f, 0, 0, 1};
    sparks->emit(2);

    EXPECT_EQ(drawnOrder(), (std::vector<std::string>{"Back layer", "Far", "Far too, later", "Kept child",
                                                      "Late child of Far", "particle", "particle", "Near",
                                                      "Front layer"}));

    // Orders change at run time (characters swap who is in front).
    e.findFirst<eng::SpriteRenderer>()->setSortingOrder(-2);
    // The front of the list is what gets drawn first and is covered by the rest: order -2 now
    // comes before the -1 of the back layer.
    EXPECT_EQ(drawnOrder().front(), "Front layer");
}

TEST_F(RenderWorldPassTest, ParticlesAreSquaresOfTheirSizeAtTheirPlace) {
    auto* sparks = e.createObject("Sparks")->add<eng::ParticleSystem>();
    sparks->object().setLocalPosition({-0.2f, 0.3f, 0});
    sparks->settings().playOnEnable = false;
    sparks->settings().startSize = 0.1f;
    sparks->settings().fadeOut = false;
    // No frame runs after this, so the particle is still where it began, at pixel (30, 130), with
    // half of its 10 pixels to each side.
    sparks->emit(1);
    eng::DrawList list;
    eng::WorldPass::draw(e, list);
    ASSERT_EQ(list.quads().size(), 1u);
    expectCorners(list.quads()[0], {Vec2{25, 125}, {35, 125}, {35, 135}, {25, 135}}, "particle");
    EXPECT_FALSE(list.quads()[0].texture) << "no sprite: a plain square";
}

TEST_F(RenderWorldPassTest, NothingIsDrawnWithoutACamera) {
    sprite("Card", {0, 0, 0});
    // The sprite could be drawn as it is, so the empty list comes from the disabled camera alone.
    e.findFirst<eng::Camera>()->setEnabled(false);
    eng::DrawList list;
    eng::WorldPass::draw(e, list);
    EXPECT_TRUE(list.quads().empty());
}

} // namespace

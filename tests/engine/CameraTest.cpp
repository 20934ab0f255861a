#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::Vec3;

class CameraTest : public ::testing::Test {
protected:
    eng::Camera* camera(Vec3 position, float size, const char* name = "Main Camera") {
        eng::SceneObject* o = e.createObject(name);
        o->setLocalPosition(position);
        auto* c = o->add<eng::Camera>();
        c->setSize(size);
        return c;
    }

    eng::Engine e;
};

TEST_F(CameraTest, ScreenToWorldOnPortraitScreensWithTheOriginAtTheBottomLeft) {
    // The battle's own rule: wide enough for 6.4 units, so half the width is 3.2 on 9:16.
    const float battleSize = 3.2f / 0.5625f;
    const struct {
        int width, height;
        Vec3 cameraAt;
        float size;
        Vec2 px;
        Vec3 world;
    } cases[] = {
        {540, 960, {0, 0, -10}, 5, {0, 0}, {-2.8125f, -5, -10}},
        {540, 960, {0, 0, -10}, 5, {540, 960}, {2.8125f, 5, -10}},
        {540, 960, {0, 0, -10}, 5, {270, 480}, {0, 0, -10}},
        {540, 960, {0, 0, -10}, 5, {135, 720}, {-1.40625f, 2.5f, -10}},
        {1080, 1920, {0, 0, -10}, 5, {0, 0}, {-2.8125f, -5, -10}},
        {1080, 1920, {0, 0, -10}, 5, {1080, 1920}, {2.8125f, 5, -10}},
        {1080, 1920, {0, 0, -10}, 5, {270, 1440}, {-1.40625f, 2.5f, -10}},
        {540, 960, {1, -2, -10}, battleSize, {0, 960}, {-2.2f, -2 + battleSize, -10}},
        {1080, 1920, {1, -2, -10}, battleSize, {1080, 0}, {4.2f, -2 - battleSize, -10}},
    };
    for (const auto& c : cases) {
        e.input().setScreenSize(c.width, c.height);
        eng::Camera* cam = camera(c.cameraAt, c.size);
        EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
        const Vec3 world = cam->screenToWorld(c.px);
        EXPECT_TRUE(eng::nearlyEqual(world, c.world))
            << c.width << "x" << c.height << " pixel " << c.px.x << "," << c.px.y << " gave " << world.x << ","
            << world.y << "," << world.z;
        const Vec2 back = cam->worldToScreen(world);
        EXPECT_NEAR(back.x, c.px.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(back.y, c.px.y, 1e-3) << c.width << "x" << c.height;
        e.destroyNow(&cam->object());
    }
}

TEST_F(CameraTest, FollowsTheScreenAndItsObjectAndTakesADepth) {
    eng::Camera* cam = camera({0, 0, -10}, 5);
    e.input().setScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080);
    EXPECT_TRUE(eng::nearlyEqual(cam->screenToWorld({1920, 1080}), {5 * 1920.0f / 1080, 5, -10}));

    eng::SceneObject* rig = e.createObject("Rig");
    rig->setLocalPosition({0, 3, 0});
    cam->object().setParent(rig, false);
    EXPECT_EQ(cam->position(), (Vec3{0, 3, -10}));
    EXPECT_TRUE(eng::nearlyEqual(cam->screenToWorld({960, 540}, 10), {0, 3, 0})) << "10 units in front of it";
    EXPECT_TRUE(eng::nearlyEqual(cam->screenToWorld({960, 540}), {0, 3, -10}));

    e.input().setScreenSize(0, 0);
    EXPECT_FLOAT_EQ(cam->aspect(), 1) << "no screen yet";
    EXPECT_TRUE(eng::nearlyEqual(cam->screenToWorld({5, 5}), {0, 3, -10}));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledActiveOne) {
    EXPECT_EQ(eng::Camera::main(e), nullptr);
    eng::Camera* first = camera({}, 5, "First");
    eng::Camera* second = camera({}, 5, "Second");
    EXPECT_EQ(eng::Camera::main(e), first);

    first->setEnabled(false);
    EXPECT_EQ(eng::Camera::main(e), second);
    first->setEnabled(true);
    EXPECT_EQ(eng::Camera::main(e), second) << "enabled again, it now comes after the other";

    second->object().setActive(false);
    EXPECT_EQ(eng::Camera::main(e), first);
    e.destroy(&first->object());
    e.step();
    EXPECT_EQ(eng::Camera::main(e), nullptr);
    second->object().setActive(true);
    EXPECT_EQ(eng::Camera::main(e), second);
}

TEST_F(CameraTest, ATemplateSetsTheSizeAndABadSizeIsLogged) {
    eng::Camera::registerType();
    auto make = [&](const char* size) {
        const auto json = eng::Json::parse(std::string(R"({"components":[{"type":"Camera","size":)") + size + "}]}");
        return eng::Template("test/Camera", json).instantiate(e)->get<eng::Camera>();
    };
    EXPECT_FLOAT_EQ(make("3.2")->size(), 3.2f);
    for (const char* bad : {"0", "-1", "\"big\""}) {
        eng::LogCapture cap;
        EXPECT_FLOAT_EQ(make(bad)->size(), 5) << bad;
        EXPECT_TRUE(cap.contains("Camera size of Object in test/Camera must be a number above 0")) << bad;
    }
}

} // namespace

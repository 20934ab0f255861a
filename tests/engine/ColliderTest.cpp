#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ColliderListener.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using eng::Vec3;
using Calls = std::vector<std::string>;

// Writes what its object's collider hears as "<object> <call> <other object>".
class Recorder : public eng::Component, public eng::ColliderListener {
public:
    explicit Recorder(Calls& calls) : calls_(calls) {}
    void onTriggerEnter(eng::Collider& other) override { write("enter " + other.object().name()); }
    void onTriggerExit(eng::Collider& other) override { write("exit " + other.object().name()); }
    void onPointerDown() override { write("down"); }
    void onPointerUp() override { write("up"); }

private:
    void write(const std::string& what) { calls_.push_back(object().name() + " " + what); }
    Calls& calls_;
};

class Thrower : public eng::Component, public eng::ColliderListener {
public:
    void onTriggerEnter(eng::Collider&) override { throw std::runtime_error("stage script broke"); }
};

// Moves its object by a fixed step each fixed step, as stage content does.
class Mover : public eng::Component {
public:
    explicit Mover(Vec3 velocity) : velocity_(velocity) {}

protected:
    void onFixedStep() override { object().setLocalPosition(object().localPosition() + velocity_); }

private:
    Vec3 velocity_;
};

class ColliderTest : public ::testing::Test {
protected:
    eng::Collider* box(const char* name, Vec3 at, Vec2 size = {1, 1},
                       eng::ColliderGroup group = eng::ColliderGroup::Physics2D) {
        eng::SceneObject* o = e.createObject(name);
        o->setLocalPosition(at);
        o->add<Recorder>(calls);
        auto* c = o->add<eng::Collider>();
        c->setBox(size);
        c->setGroup(group);
        return c;
    }
    eng::Collider* circle(const char* name, Vec3 at, float radius) {
        eng::Collider* c = box(name, at);
        c->setCircle(radius);
        return c;
    }
    // The calls of the next frame alone.
    Calls frame() {
        calls.clear();
        e.step();
        return calls;
    }

    Calls calls;
    eng::Engine e;
};

TEST_F(ColliderTest, TwoMovingBoxesEnterOnceOnEachSideAndExitOnceWhenTheyPart) {
    box("A", {-2, 0, 0})->object().add<Mover>(Vec3{0.25f, 0, 0});
    box("B", {2, 0, 0})->object().add<Mover>(Vec3{-0.25f, 0, 0});
    // The gap closes by 0.5 per frame: edges touch after frame 6, overlap in frames 7 to 9,
    // and touch again (which is apart) after frame 10.
    std::vector<Calls> byFrame;
    for (int i = 0; i < 14; ++i) byFrame.push_back(frame());
    for (int i = 0; i < 14; ++i) {
        const int frameNumber = i + 1;
        if (frameNumber == 7)
            EXPECT_EQ(byFrame[i], (Calls{"A enter B", "B enter A"}));
        else if (frameNumber == 10)
            EXPECT_EQ(byFrame[i], (Calls{"A exit B", "B exit A"}));
        else
            EXPECT_EQ(byFrame[i], Calls{}) << "frame " << frameNumber;
    }
}

TEST_F(ColliderTest, OverlapsCountOnlyWithinOneGroupAndA3DBodyMeetsByItsFootprint) {
    const auto flat = eng::ColliderGroup::Physics2D;
    const auto solid = eng::ColliderGroup::Physics3D;
    const struct {
        const char* name;
        eng::ColliderGroup first, second;
        Vec3 secondAt;
        bool meet;
    } cases[] = {
        {"2D on 2D", flat, flat, {0.5f, 0, 0}, true},
        {"2D on 3D", flat, solid, {0.5f, 0, 0}, false},
        {"3D on 2D", solid, flat, {0, 0, 0}, false},
        {"3D on 3D", solid, solid, {0.5f, 0.5f, 0}, true},
        {"3D far apart in depth", solid, solid, {0, 0, 40}, true},
        {"3D beside each other", solid, solid, {1, 0, 0}, false},
    };
    for (const auto& c : cases) {
        eng::Collider* a = box("A", {}, {1, 1}, c.first);
        eng::Collider* b = box("B", c.secondAt, {1, 1}, c.second);
        const Calls heard = frame();
        EXPECT_EQ(heard, c.meet ? (Calls{"A enter B", "B enter A"}) : Calls{}) << c.name;
        e.destroyNow(&a->object());
        e.destroyNow(&b->object());
    }
}

TEST_F(ColliderTest, ShapesOverlapByTheirWorldAreas) {
    const struct {
        const char* name;
        eng::ColliderShape firstShape;
        Vec3 firstAt, firstScale;
        float firstRotation;
        eng::ColliderShape secondShape;
        Vec3 secondAt;
        bool meet;
    } cases[] = {
        {"boxes that only touch", eng::ColliderShape::Box, {}, {1, 1, 1}, 0, eng::ColliderShape::Box, {1, 0, 0}, false},
        {"circles closer than their radii", eng::ColliderShape::Circle, {}, {1, 1, 1}, 0, eng::ColliderShape::Circle,
         {0.9f, 0.3f, 0}, true},
        {"circles apart", eng::ColliderShape::Circle, {}, {1, 1, 1}, 0, eng::ColliderShape::Circle, {0.8f, 0.8f, 0},
         false},
        {"circle beside a box corner", eng::ColliderShape::Box, {}, {1, 1, 1}, 0, eng::ColliderShape::Circle,
         {0.9f, 0.9f, 0}, false},
        {"circle over a box edge", eng::ColliderShape::Box, {}, {1, 1, 1}, 0, eng::ColliderShape::Circle,
         {0.9f, 0, 0}, true},
        {"a scaled circle grows by its largest axis", eng::ColliderShape::Circle, {}, {1, 3, 1}, 0,
         eng::ColliderShape::Circle, {0, 1.9f, 0}, true},
        {"a scaled box", eng::ColliderShape::Box, {}, {3, 1, 1}, 0, eng::ColliderShape::Box, {1.9f, 0, 0}, true},
        {"a turned box counts as the box around it", eng::ColliderShape::Box, {}, {1, 1, 1}, 45,
         eng::ColliderShape::Box, {1.05f, 1.05f, 0}, true},
    };
    for (const auto& c : cases) {
        eng::Collider* a = box("A", c.firstAt);
        if (c.firstShape == eng::ColliderShape::Circle) a->setCircle(0.5f);
        a->object().setLocalScale(c.firstScale);
        a->object().setLocalRotationZ(c.firstRotation);
        eng::Collider* b = box("B", c.secondAt);
        if (c.secondShape == eng::ColliderShape::Circle) b->setCircle(0.5f);
        EXPECT_EQ(a->worldArea().overlaps(b->worldArea()), c.meet) << c.name;
        EXPECT_EQ(frame().size(), c.meet ? 2u : 0u) << c.name;
        e.destroyNow(&a->object());
        e.destroyNow(&b->object());
    }
}

TEST_F(ColliderTest, AStepWithNothingMovedRaisesNothingAgain) {
    box("A", {});
    box("B", {0.5f, 0, 0});
    eng::Physics& physics = eng::Physics::of(e);
    calls.clear();
    physics.fixedStep();
    EXPECT_EQ(calls, (Calls{"A enter B", "B enter A"}));
    calls.clear();
    physics.fixedStep();
    EXPECT_EQ(frame(), Calls{});
    EXPECT_EQ(calls, Calls{});
}

TEST_F(ColliderTest, AColliderThatStopsLeavesWithoutAnExitAndEntersAgainWhenBack) {
    eng::Collider* a = box("A", {});
    eng::Collider* b = box("B", {0.5f, 0, 0});
    frame();
    b->setEnabled(false);
    EXPECT_EQ(frame(), Calls{});
    b->setEnabled(true);
    EXPECT_EQ(frame(), (Calls{"A enter B", "B enter A"}));

    b->object().setActive(false);
    b->object().setActive(true);
    EXPECT_EQ(frame(), (Calls{"A enter B", "B enter A"})) << "hidden and shown between two steps";

    e.destroy(&b->object());
    EXPECT_EQ(frame(), Calls{}) << "the frame of the destroy call still sees it";
    EXPECT_EQ(frame(), Calls{});
    a->object().setLocalPosition({10, 0, 0});
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(ColliderTest, APoseGoneWrongMeetsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 20; ++i) box("Lost", {nan, 0, 0});
    box("A", {});
    box("B", {0.5f, 0, 0});
    EXPECT_EQ(frame(), (Calls{"A enter B", "B enter A"}));
}

TEST_F(ColliderTest, OnlyActiveEnabledListenersHearAndAFailingOneHarmsNoOther) {
    eng::Collider* a = box("A", {});
    a->object().add<Thrower>();
    eng::Collider* b = box("B", {0.5f, 0, 0});
    b->get<Recorder>()->setEnabled(false);
    eng::LogCapture cap;
    EXPECT_EQ(frame(), (Calls{"A enter B"}));
    EXPECT_TRUE(cap.contains("onTriggerEnter failed on A: stage script broke"));
}

class ColliderPointerTest : public ColliderTest {
protected:
    void SetUp() override {
        e.input().setScreenSize(540, 960);
        eng::SceneObject* cam = e.createObject("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        cam->add<eng::Camera>()->setSize(5);
    }
    // Pixels of a world point for this camera: 96 pixels per unit, centre at (270, 480).
    static Vec2 px(float x, float y) { return {270 + 96 * x, 480 + 96 * y}; }
    eng::Collider* tile(const char* name, Vec3 at, int sortingOrder) {
        eng::Collider* c = box(name, at, {2, 2});
        c->object().add<eng::SpriteRenderer>()->setSortingOrder(sortingOrder);
        return c;
    }
    eng::Physics& physics() { return eng::Physics::of(e); }
};

TEST_F(ColliderPointerTest, DownGoesToTheTopmostColliderAndUpToTheObjectThatGotTheDown) {
    tile("Back", {0, 0, 0}, 0);
    tile("Front", {1, 0, 5}, 10);
    tile("Near", {-1, 0, -1}, 0);
    tile("Far", {-1.5f, 0, 0}, 0);
    frame();

    const struct {
        const char* name;
        Vec2 at;
        const char* target;
    } cases[] = {
        {"higher sorting order wins over depth", {0.5f, 0}, "Front"},
        {"same order: nearer the camera wins", {-0.8f, 0}, "Near"},
        {"only one under the pointer", {-2.2f, 0}, "Far"},
    };
    for (const auto& c : cases) {
        physics().setPointer(px(c.at.x, c.at.y), true);
        EXPECT_EQ(frame(), Calls{std::string(c.target) + " down"}) << c.name;
        EXPECT_EQ(physics().pressedObject()->name(), c.target) << c.name;
        physics().setPointer(px(4, 4), true);
        EXPECT_EQ(frame(), Calls{}) << c.name << ": moving while held";
        physics().setPointer(px(4, 4), false);
        EXPECT_EQ(frame(), Calls{std::string(c.target) + " up"}) << c.name << ": up away from it";
        EXPECT_EQ(physics().pressedObject(), nullptr);
    }

    physics().setPointer(px(-2.6f, 4), true);
    physics().setPointer(px(-2.6f, 4), false);
    EXPECT_EQ(frame(), Calls{}) << "nothing under the pointer";
}

TEST_F(ColliderPointerTest, ATapWithinOneFrameGivesDownThenUp) {
    eng::Collider* t = tile("Tile", {0, 0, 0}, 0);
    physics().setPointer(px(0, 0), true);
    physics().setPointer(px(0, 0), false);
    EXPECT_EQ(frame(), (Calls{"Tile down", "Tile up"}));

    physics().setPointer(px(0, 0), true);
    EXPECT_EQ(frame(), Calls{"Tile down"});
    e.destroy(&t->object());
    frame();
    physics().setPointer(px(0, 0), false);
    EXPECT_EQ(frame(), Calls{}) << "its object is gone: no up, no crash";
}

TEST_F(ColliderPointerTest, TheMouseOrElseTheFirstFingerIsThePointer) {
    tile("Tile", {0, 0, 0}, 0);
    eng::Input& input = e.input();
    eng::Mouse& mouse = input.mouse();
    frame();

    input.tap(px(0, 0));
    EXPECT_EQ(frame(), Calls{"Tile down"}) << "a tap goes down in its frame";
    EXPECT_EQ(frame(), Calls{"Tile up"}) << "and up in the next";

    mouse.buttonDown(eng::MouseButton::Left, px(0, 0));
    EXPECT_EQ(frame(), Calls{"Tile down"});
    input.tap(px(0, 0));
    mouse.move(px(4, 4));
    EXPECT_EQ(frame(), Calls{}) << "fingers are no pointer while the mouse is in use";
    frame();
    mouse.buttonUp(eng::MouseButton::Left, px(4, 4));
    EXPECT_EQ(frame(), Calls{"Tile up"}) << "released away from it";

    input.fingerDown(0, px(4, 4));
    frame();
    input.tap(px(0, 0), 1);
    EXPECT_EQ(frame(), Calls{}) << "a second finger is no pointer";
    input.fingerUp(0, px(4, 4));
    frame();

    input.tap(px(0, 0), eng::KeyTouchMapper::kFirstFinger);
    EXPECT_EQ(frame(), Calls{}) << "nor a finger played by a key";
    frame();

    input.fingerDown(2, px(0, 0));
    EXPECT_EQ(frame(), Calls{"Tile down"});
    input.fingerCancel(2);
    EXPECT_EQ(frame(), Calls{"Tile up"}) << "a cancelled finger lets go too";
}

TEST_F(ColliderPointerTest, WithoutAMainCameraThePointerIsIgnoredWithOneWarning) {
    tile("Tile", {0, 0, 0}, 0);
    e.destroyNow(e.activeScene().find("Main Camera"));
    eng::LogCapture cap;
    for (int i = 0; i < 3; ++i) {
        physics().setPointer(px(0, 0), true);
        physics().setPointer(px(0, 0), false);
        EXPECT_EQ(frame(), Calls{});
    }
    EXPECT_EQ(cap.count("there is no main camera"), 1);
}

TEST_F(ColliderTest, ATemplateSetsShapeSizeOffsetAndGroupAndBadFieldsAreLogged) {
    eng::Collider::registerType();
    auto make = [&](const std::string& fields) {
        const auto json = eng::Json::parse(R"({"components":[{"type":"Collider")" + fields + "}]}");
        return eng::Template("test/Trigger", json).instantiate(e)->get<eng::Collider>();
    };
    const eng::Collider* round = make(R"(,"shape":"circle","radius":0.25,"offset":[1,2],"group":"3D")");
    EXPECT_EQ(round->shape(), eng::ColliderShape::Circle);
    EXPECT_EQ(round->radius(), 0.25f);
    EXPECT_EQ(round->offset(), (Vec2{1, 2}));
    EXPECT_EQ(round->group(), eng::ColliderGroup::Physics3D);
    EXPECT_EQ(round->worldArea().center, (Vec2{1, 2}));

    const eng::Collider* plain = make(R"(,"size":[3,1,9])");
    EXPECT_EQ(plain->shape(), eng::ColliderShape::Box);
    EXPECT_EQ(plain->size(), (Vec2{3, 1})) << "a 3D size keeps its footprint";
    EXPECT_EQ(plain->group(), eng::ColliderGroup::Physics2D);

    eng::LogCapture cap;
    const eng::Collider* bad = make(R"(,"shape":"star","size":[-1,1],"radius":"big","offset":3,"group":"4D")");
    EXPECT_EQ(bad->shape(), eng::ColliderShape::Box);
    EXPECT_EQ(bad->size(), (Vec2{1, 1}));
    EXPECT_EQ(bad->group(), eng::ColliderGroup::Physics2D);
    for (const char* field : {"shape", "size", "radius", "offset", "group"})
        EXPECT_TRUE(cap.contains(std::string("Collider ") + field + " of Object in test/Trigger must be")) << field;

    // Beyond a float, a size would be infinite and take every pointer.
    eng::LogCapture huge;
    const eng::Collider* vast = make(R"(,"shape":"circle","radius":1e300,"size":[1e300,1],"offset":[0,1e300])");
    EXPECT_EQ(vast->radius(), 0.5f);
    EXPECT_EQ(vast->size(), (Vec2{1, 1}));
    EXPECT_EQ(vast->offset(), (Vec2{0, 0}));
    for (const char* field : {"size", "radius", "offset"})
        EXPECT_TRUE(huge.contains(std::string("Collider ") + field + " of Object in test/Trigger must be")) << field;
}

} // namespace

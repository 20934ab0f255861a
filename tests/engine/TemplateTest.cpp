/*
 * Checks how a template turns JSON into a tree of objects: fields, references, wake order, poses,
 * bad input and the depth limit. Small test components record what happens to them: one writes to
 * a shared journal when its fields are read and when it wakes, one keeps the references it was
 * given, and one throws while reading. The fixture registers them once per process and empties the
 * journal before each test. The tests then instantiate a tree and inspect its objects, the journal
 * or the captured log lines.
 */
#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Json;

// What the test components saw, in the order they saw it.
std::vector<std::string>& journal() {
    // Lives for the whole process and is shared by all probes, so lines from one test would show
    // up in the next if the fixture did not clear it.
    static std::vector<std::string> lines;
    return lines;
}

struct Probe : eng::Component {
    std::string label;
    bool awakeWhenRead = false;
    void readFields(const eng::FieldReader& r) override {
        label = r.node()["label"].textOr();
        // Stored at this moment because awake() changes later; the order test compares the two
        // values after instantiation.
        awakeWhenRead = awake();
        journal().push_back("fields " + label);
    }
    void onWake() override { journal().push_back("wake " + label); }
};

// Uses a different lookup of the field reader for each member: an object, a component on a
// referenced object, a plain object pointer and a content path.
struct Pointer : eng::Component {
    eng::Ref<eng::SceneObject> target;
    eng::Ref<Probe> probe;
    // A raw pointer, to be compared only while the copy it belongs to is alive.
    eng::SceneObject* self = nullptr;
    std::optional<std::string> clip;
    void readFields(const eng::FieldReader& r) override {
        target = r.ref<eng::SceneObject>("target");
        probe = r.ref<Probe>("probe");
        self = r.object("self");
        clip = r.asset("clip");
    }
};

struct Thrower : eng::Component {
    void readFields(const eng::FieldReader&) override { throw std::runtime_error("bad field"); }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static makes the registration run on the first SetUp only, although every test has a
        // fixture and an engine of its own. The returned bool merely gives the static a value to
        // hold.
        static const bool registered = [] {
            eng::ComponentTypes::add<Probe>("TemplateTest.Probe");
            eng::ComponentTypes::add<Pointer>("TemplateTest.Pointer");
            eng::ComponentTypes::add<Thrower>("TemplateTest.Thrower");
            return true;
        }();
        (void)registered;
        journal().clear();
    }

    // The template is a temporary that is gone when this returns, so the objects made from it must
    // stand on their own. Its path is the one the expected log lines mention. An empty `at` keeps
    // the position given in the JSON.
    static eng::SceneObject* make(eng::Engine& e, std::string_view json, eng::SceneObject* parent = nullptr,
                                  std::optional<eng::Vec3> at = {}) {
        return eng::Template("test/Tree", Json::parse(json)).instantiate(e, parent, at);
    }

    eng::Engine e;
};

TEST_F(TemplateTest, ReferencesResolveToEachCopysOwnObjects) {
    // "#" is the root of the copy being made, and "#/Body/Arm" walks down from it by name. The
    // references sit on the root but point below it, so resolving them takes more than the part of
    // the tree that comes first.
    const eng::Template t("test/Enemy", Json::parse(R"({
        "name": "Enemy",
        "components": [{"type": "TemplateTest.Pointer", "target": "#/Body/Arm", "probe": "#/Body",
                        "self": "#", "clip": "res:Audio/hit"}],
        "children": [{"name": "Body", "components": [{"type": "TemplateTest.Probe"}],
                      "children": [{"name": "Arm"}]}]
    })"));
    eng::SceneObject* a = t.instantiate(e);
    eng::SceneObject* b = t.instantiate(e);
    ASSERT_NE(a, b);
    for (eng::SceneObject* copy : {a, b}) {
        const Pointer* p = copy->get<Pointer>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->target.get(), copy->find("Body/Arm"));
        EXPECT_EQ(p->probe.get(), copy->find("Body")->get<Probe>());
        EXPECT_EQ(p->self, copy);
        // The "res:" prefix marks a content path and is not part of the stored value.
        EXPECT_EQ(p->clip, "Audio/hit");
    }
    EXPECT_NE(a->get<Pointer>()->target.get(), b->get<Pointer>()->target.get());

    // Destroying one copy leaves the other's references intact.
    e.destroy(a);
    e.step();
    EXPECT_EQ(b->get<Pointer>()->target.get(), b->find("Body/Arm"));
}

TEST_F(TemplateTest, UnresolvedReferencesAreLoggedAndReadEmpty) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    // The "probe" case finds its object, the root, but that object has no Probe, which gives a
    // message of its own. "Body" fails for want of the leading "#", and "Audio/hit" for want of
    // "res:".
    const Case cases[] = {
        {R"("target": "#/Nope")", "Unresolved reference #/Nope (field target) in test/Tree"},
        {R"("target": "Body")", "Unresolved reference Body (field target)"},
        {R"("target": 5)", "Unresolved reference 5 (field target)"},
        {R"("probe": "#")", "(field probe) in test/Tree has no component"},
        {R"("clip": "Audio/hit")", "Unresolved reference Audio/hit (field clip)"},
        {R"("clip": "res:../x")", "Refused content path: ../x"},
        {R"("clip": "res:")", "Unresolved reference res: (field clip)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        eng::LogCapture cap;
        eng::SceneObject* o = make(e, std::string(R"({"components": [{"type": "TemplateTest.Pointer", )") + c.fields +
                                          "}]}");
        const Pointer* p = o->get<Pointer>();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->target);
        EXPECT_FALSE(p->probe);
        EXPECT_FALSE(p->clip);
        EXPECT_TRUE(cap.contains(c.logged));
    }

    // Fields left out or set to null are simply empty.
    eng::LogCapture cap;
    // Covers both cases in one call, since target is null and the other fields are absent.
    make(e, R"({"components": [{"type": "TemplateTest.Pointer", "target": null}]})");
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(TemplateTest, BadComponentEntriesAreLoggedAndTheRestStillWorks) {
    eng::LogCapture cap;
    eng::SceneObject* o = make(e, R"({
        "name": "Mixed",
        "components": [{"type": "NoSuchType"}, {"label": "typeless"}, "junk", {"type": "TemplateTest.Thrower"},
                       {"type": "TemplateTest.Probe", "label": "ok"}],
        "children": [{"name": "Kid"}, 7]
    })");
    EXPECT_TRUE(cap.contains("Unknown component type: NoSuchType in test/Tree"));
    EXPECT_TRUE(cap.contains("Component without a type on Mixed in test/Tree"));
    EXPECT_TRUE(cap.contains("Reading fields on Mixed in test/Tree failed: bad field"));
    EXPECT_TRUE(cap.contains("Child of Mixed in test/Tree is not an object"));
    // Of the five entries, three create nothing. The component that threw stays on the object next
    // to the probe, which makes 2.
    ASSERT_EQ(o->components().size(), 2u);
    const Probe* p = o->get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "ok");
    EXPECT_TRUE(p->awake());
    // The 7 in the children list is skipped, and the child before it is kept.
    EXPECT_EQ(o->childCount(), 1u);
    EXPECT_NE(o->findChild("Kid"), nullptr);
}

TEST_F(TemplateTest, FieldsAreReadBeforeAnyWakeAndWakeHappensInsideInstantiate) {
    eng::SceneObject* o = make(e, R"({
        "components": [{"type": "TemplateTest.Probe", "label": "root"}],
        "children": [{"name": "Child", "components": [{"type": "TemplateTest.Probe", "label": "child"}],
                      "children": [{"name": "Leaf", "components": [{"type": "TemplateTest.Probe", "label": "leaf"}]}]}]
    })");
    // Two passes over the tree, each with parents before children. Since all fields are filled
    // before the first wake, a wake handler on the root can already use the fields of a leaf.
    const std::vector<std::string> expected = {"fields root", "fields child", "fields leaf",
                                               "wake root",   "wake child",   "wake leaf"};
    EXPECT_EQ(journal(), expected);
    for (const Probe* p : o->getAllInChildren<Probe>()) {
        EXPECT_FALSE(p->awakeWhenRead) << p->label;
        EXPECT_TRUE(p->awake()) << p->label;
    }
}

TEST_F(TemplateTest, InactiveObjectsOfATemplateDoNotWake) {
    eng::SceneObject* hidden = make(e, R"({"active": false, "components": [{"type": "TemplateTest.Probe"}]})");
    EXPECT_FALSE(hidden->activeSelf());
    // Fields are read even on an inactive object. The entry ends in a space because the label was
    // left out and reads as empty text, and no wake line follows.
    EXPECT_EQ(journal(), std::vector<std::string>{"fields "});
    EXPECT_FALSE(hidden->get<Probe>()->awake());
    // Activation wakes the probe within the call, without an engine step.
    hidden->setActive(true);
    EXPECT_TRUE(hidden->get<Probe>()->awake());

    // Only the child is switched off here, so the root wakes and the child has to wait.
    eng::SceneObject* shown = make(e, R"({
        "components": [{"type": "TemplateTest.Probe"}],
        "children": [{"name": "Off", "active": false, "components": [{"type": "TemplateTest.Probe"}]}]
    })");
    EXPECT_TRUE(shown->get<Probe>()->awake());
    EXPECT_FALSE(shown->findChild("Off")->activeSelf());
    EXPECT_FALSE(shown->findChild("Off")->get<Probe>()->awake());
}

TEST_F(TemplateTest, PoseAndDefaultsAreApplied) {
    eng::SceneObject* plain = make(e, "{}");
    EXPECT_EQ(plain->name(), "Object");
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_EQ(plain->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(plain->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(plain->localRotationZ(), 0);

    // Two numbers are enough for a position or a scale. The missing z becomes 0 in a position and
    // 1 in a scale, so [2, 2] reads as {2, 2, 1}.
    const std::string posed = R"({"name": "Posed", "position": [1, 2, 3], "scale": [2, 2], "rotation": 90,
                                  "children": [{"name": "Kid", "position": [4, 0]}]})";
    eng::SceneObject* parent = e.createObject("Parent");
    parent->setLocalPosition({10, 20, 0});
    eng::SceneObject* o = make(e, posed, parent);
    EXPECT_EQ(o->parent(), parent);
    // The position in the JSON is local, so the parent's offset of {10, 20, 0} does not show up in
    // it.
    EXPECT_EQ(o->localPosition(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(o->localScale(), (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(o->localRotationZ(), 90);
    EXPECT_EQ(o->findChild("Kid")->localPosition(), (eng::Vec3{4, 0, 0}));

    // A world position replaces the template's own.
    eng::SceneObject* placed = make(e, posed, parent, eng::Vec3{-5, 7, 0});
    EXPECT_TRUE(eng::nearlyEqual(placed->worldPosition(), {-5, 7, 0}));
}

TEST_F(TemplateTest, DeepNestingIsCutOffWithALogLine) {
    Json tree = {{"name", "n"}};
    // Builds the tree from the innermost node outwards: each round wraps the tree so far as the
    // only child of a new node, giving 1000 levels of children.
    for (int i = 0; i < 1000; ++i) {
        Json children = Json::array();
        children.push_back(std::move(tree));
        tree = {{"name", "n"}, {"children", std::move(children)}};
    }
    eng::LogCapture cap;
    eng::SceneObject* o = eng::Template("test/Deep", std::move(tree)).instantiate(e);
    EXPECT_TRUE(cap.contains("Template test/Deep nests deeper than"));
    int depth = 0;
    // Every node has at most one child, so following the first child down to the leaf counts the
    // levels that were kept. The bounds below are loose, so the exact limit can change without
    // touching this test.
    for (eng::SceneObject* at = o; at->childCount() > 0; at = at->child(0)) ++depth;
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, 1000);
}

TEST_F(TemplateTest, CopiesMadeWhileASceneIsBuiltWakeWithTheScene) {
    eng::Ref<Probe> probe;
    // Starts at the failing value, so a build callback that never runs cannot pass the check.
    bool awakeDuringBuild = true;
    e.scenes().add("Build", [&](eng::Engine& engine) {
        // Inside a scene build the wake is held back, unlike in a plain instantiate, where it
        // happens before the call returns.
        probe = make(engine, R"({"components": [{"type": "TemplateTest.Probe"}]})")->get<Probe>();
        awakeDuringBuild = probe->awake();
    });
    e.start("Build");
    e.step();
    ASSERT_TRUE(probe);
    EXPECT_FALSE(awakeDuringBuild);
    EXPECT_TRUE(probe->awake());
}

} // namespace

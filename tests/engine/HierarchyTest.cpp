#include "CallLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using test::calls;
using test::Probe;
using Calls = std::vector<std::string>;

namespace {

// A second component type, for lookups that must not mix types.
class Marker : public eng::Component {};

std::vector<std::string> tags(const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (Probe* p : probes) out.push_back(p->tag());
    return out;
}

std::vector<std::string> childNames(const eng::SceneObject& o) {
    std::vector<std::string> out;
    for (auto& c : o.children()) out.push_back(c->name());
    return out;
}

// Degrees, folded into (-180, 180].
float angleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void expectSameWorld(const eng::Pose& expected, const eng::Pose& actual) {
    EXPECT_TRUE(eng::nearlyEqual(expected.position, actual.position))
        << "position " << actual.position.x << "," << actual.position.y << "," << actual.position.z;
    EXPECT_NEAR(angleBetween(expected.rotationZ, actual.rotationZ), 0, 1e-3)
        << "rotation " << expected.rotationZ << " became " << actual.rotationZ;
    EXPECT_TRUE(eng::nearlyEqual(expected.scale, actual.scale))
        << "scale " << actual.scale.x << "," << actual.scale.y << "," << actual.scale.z;
}

eng::Pose pose(eng::Vec3 position, float rotationZ, eng::Vec3 scale) { return {position, rotationZ, scale}; }

struct KeepWorldCase {
    const char* name;
    std::optional<eng::Pose> from;  // nullopt: the child starts as a root
    std::optional<eng::Pose> to;    // nullopt: it becomes a root
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const KeepWorldCase& c, std::ostream* os) { *os << c.name; }

const eng::Pose moved = pose({100, 50, 0}, 0, {1, 1, 1});
const eng::Pose turned = pose({0, 0, 0}, 90, {1, 1, 1});
const eng::Pose stretched = pose({0, 0, 0}, 0, {2, 3, 1});
const eng::Pose mirrored = pose({0, 0, 0}, 0, {-1, 1, 1});
const eng::Pose mirroredTurnedMoved = pose({100, 50, 0}, 90, {-2, 2, 1});
const eng::Pose childLocal = pose({10, 20, 5}, 30, {1.5f, 0.5f, 2});

class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }

    eng::SceneObject* object(const std::string& name, eng::SceneObject* parent = nullptr) {
        return e.createObject(name, parent);
    }
    eng::SceneObject* posed(const std::string& name, const eng::Pose& p, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = e.createObject(name, parent);
        o->setLocalPosition(p.position);
        o->setLocalRotationZ(p.rotationZ);
        o->setLocalScale(p.scale);
        return o;
    }
    // Reparents a posed child and checks its world pose did not move.
    void expectWorldKept(const KeepWorldCase& c) {
        eng::SceneObject* from = c.from ? posed("From", *c.from) : nullptr;
        eng::SceneObject* to = c.to ? posed("To", *c.to) : nullptr;
        eng::SceneObject* child = posed("Child", childLocal, from);
        const eng::Pose before = child->worldPose();

        child->setParent(to, true);
        ASSERT_EQ(child->parent(), to);
        expectSameWorld(before, child->worldPose());
    }

    eng::Engine e{test::headless()};
};

// Tree and lookups.

TEST_F(HierarchyTest, ChildrenKeepCreationOrderAndAreFoundByNameAndPath) {
    auto* root = object("Canvas");
    auto* safe = object("SafeArea", root);
    object("Header", root);
    auto* button = object("Button", safe);
    object("Button", root);  // same name elsewhere must not confuse the path

    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"SafeArea", "Header", "Button"}));
    EXPECT_EQ(root->child(0), safe);
    EXPECT_EQ(root->child(3), nullptr);
    EXPECT_EQ(root->findChild("SafeArea"), safe);
    EXPECT_EQ(root->findChild("Missing"), nullptr);
    EXPECT_EQ(root->find("SafeArea/Button"), button);
    EXPECT_EQ(root->find("SafeArea/Missing"), nullptr);
    EXPECT_EQ(root->find("Header/Button"), nullptr);
    EXPECT_EQ(e.activeScene().find("Canvas/SafeArea/Button"), button);
    EXPECT_EQ(button->path(), "Canvas/SafeArea/Button");
    EXPECT_TRUE(button->isDescendantOf(*root));
    EXPECT_FALSE(root->isDescendantOf(*button));
}

TEST_F(HierarchyTest, SiblingIndexAndSetAsLastSiblingReorderChildrenAndRoots) {
    auto* root = object("List");
    auto* a = object("a", root);
    auto* b = object("b", root);
    auto* c = object("c", root);
    EXPECT_EQ(b->siblingIndex(), 1u);

    a->setAsLastSibling();
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a->siblingIndex(), 2u);
    c->setSiblingIndex(0);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"c", "b", "a"}));
    c->setSiblingIndex(99);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(b->siblingIndex(), 0u);

    auto* other = object("Other");
    EXPECT_EQ(other->siblingIndex(), 1u);
    root->setAsLastSibling();
    EXPECT_EQ(e.activeScene().roots().front().get(), other);
    EXPECT_EQ(root->siblingIndex(), 1u);
}

TEST_F(HierarchyTest, ParentingUnderItselfOrADescendantIsRefusedAndLogged) {
    auto* a = object("A");
    auto* b = object("B", a);
    auto* c = object("C", b);

    c->setParent(c);
    a->setParent(c);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(e.activeScene().roots().size(), 1u);
    EXPECT_EQ(e.log().count("Cannot parent"), 2);
    EXPECT_TRUE(e.log().contains("Cannot parent A under itself"));
}

TEST_F(HierarchyTest, ReparentingUnderAHiddenObjectDisablesAndBackEnables) {
    auto* hidden = object("Hidden");
    hidden->setActive(false);
    auto* item = object("Item");
    item->add<Probe>("item");
    e.step();
    calls().clear();

    item->setParent(hidden);
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_EQ(calls(), (Calls{"item.disable"}));
    item->setParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(calls(), (Calls{"item.disable", "item.enable"}));
    EXPECT_EQ(item->scene(), &e.activeScene());
}

// Poses.

class HierarchyKeepWorldTest : public HierarchyTest, public ::testing::WithParamInterface<KeepWorldCase> {};

TEST_P(HierarchyKeepWorldTest, SetParentKeepsTheWorldPose) { expectWorldKept(GetParam()); }

const KeepWorldCase keepWorldCases[] = {
    {"RootToTranslated", std::nullopt, moved},
    {"RootToRotated", std::nullopt, turned},
    {"RootToScaled", std::nullopt, stretched},
    {"TranslatedToRotated", moved, turned},
    {"MirroredToRoot", mirrored, std::nullopt},
    {"MirroredTurnedToScaled", mirroredTurnedMoved, stretched},
};
INSTANTIATE_TEST_SUITE_P(Parents, HierarchyKeepWorldTest, ::testing::ValuesIn(keepWorldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HierarchyTest, SetParentKeepsTheWorldPoseUnderAMirroredParent) {
    for (const KeepWorldCase& c : {KeepWorldCase{"RootToMirrored", std::nullopt, mirrored},
                                   KeepWorldCase{"RootToMirroredTurned", std::nullopt, mirroredTurnedMoved},
                                   KeepWorldCase{"TurnedToMirrored", turned, mirrored}}) {
        SCOPED_TRACE(c.name);
        expectWorldKept(c);
    }
}

TEST_F(HierarchyTest, SetParentWithoutKeepingWorldKeepsTheLocalValues) {
    auto* parent = posed("Parent", pose({100, 0, 0}, 90, {2, 2, 2}));
    auto* mirror = posed("Mirror", mirrored);
    auto* child = posed("Child", pose({10, 0, 1}, 15, {1, 1, 1}));

    child->setParent(parent, false);
    EXPECT_TRUE(eng::nearlyEqual(child->localPosition(), {10, 0, 1}));
    EXPECT_FLOAT_EQ(child->localRotationZ(), 15);
    expectSameWorld(pose({100, 20, 2}, 105, {2, 2, 2}), child->worldPose());

    child->setParent(mirror, false);
    EXPECT_TRUE(eng::nearlyEqual(child->localPosition(), {10, 0, 1}));
    expectSameWorld(pose({-10, 0, 1}, -15, {-1, 1, 1}), child->worldPose());
}

TEST_F(HierarchyTest, SetWorldPositionUnderATransformedParentLandsThere) {
    struct Case {
        const char* name;
        eng::Pose parent;
        eng::Vec3 world;
        eng::Vec3 expectedLocal;
    };
    const Case cases[] = {
        {"rotated and scaled", pose({10, 0, 0}, 90, {2, 2, 2}), {10, 4, 6}, {2, 0, 3}},
        {"mirrored and stretched", pose({0, 0, 0}, 0, {-2, 1, 1}), {4, 3, 0}, {-2, 3, 0}},
        {"moved and turned back", pose({5, 5, 0}, -90, {1, 1, 1}), {5, 8, 0}, {-3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = posed("Parent", c.parent);
        auto* child = object("Child", parent);
        child->setWorldPosition(c.world);
        EXPECT_TRUE(eng::nearlyEqual(child->localPosition(), c.expectedLocal));
        EXPECT_TRUE(eng::nearlyEqual(child->worldPosition(), c.world));
    }

    // Two levels: a turned grandparent and a scaled parent.
    auto* grand = posed("Grand", pose({5, 5, 0}, 90, {1, 1, 1}));
    auto* parent = posed("Parent", pose({10, 0, 0}, 0, {3, 3, 1}), grand);
    auto* child = object("Child", parent);
    child->setWorldPosition({0, 0, 0});
    EXPECT_TRUE(eng::nearlyEqual(child->worldPosition(), {0, 0, 0}));
}

// Component lookups.

class HierarchyLookupTest : public HierarchyTest {
protected:
    // Root
    // ├─ A (hidden) ─ A1 [a1]
    // ├─ B [b, Marker] ─ B1 [b1]
    // └─ C [c]
    void SetUp() override {
        HierarchyTest::SetUp();
        root = object("Root");
        a = object("A", root);
        a1 = object("A1", a);
        b = object("B", root);
        b1 = object("B1", b);
        c = object("C", root);
        a1->add<Probe>("a1");
        b->add<Probe>("b");
        b->add<Marker>();
        b1->add<Probe>("b1");
        c->add<Probe>("c");
        a->setActive(false);
    }
    eng::SceneObject *root{}, *a{}, *a1{}, *b{}, *b1{}, *c{};
};

TEST_F(HierarchyLookupTest, GetInChildrenSkipsHiddenObjectsUnlessAskedAndFollowsHierarchyOrder) {
    EXPECT_EQ(root->getInChildren<Probe>()->tag(), "b");
    EXPECT_EQ(root->getInChildren<Probe>(true)->tag(), "a1");
    EXPECT_EQ(tags(root->getAllInChildren<Probe>()), (std::vector<std::string>{"b", "b1", "c"}));
    EXPECT_EQ(tags(root->getAllInChildren<Probe>(true)), (std::vector<std::string>{"a1", "b", "b1", "c"}));
    EXPECT_EQ(a->getInChildren<Probe>(), nullptr) << "asked on a hidden object itself";
    EXPECT_TRUE(a->getAllInChildren<Probe>().empty());
    EXPECT_EQ(b1->getInChildren<Marker>(), nullptr) << "children only, not parents";

    b->setAsLastSibling();
    EXPECT_EQ(tags(root->getAllInChildren<Probe>()), (std::vector<std::string>{"c", "b", "b1"}));
    EXPECT_EQ(root->getInChildren<Probe>()->tag(), "c");
}

TEST_F(HierarchyLookupTest, GetInParentFindsTheNearestOneStartingWithItself) {
    EXPECT_EQ(b1->getInParent<Probe>()->tag(), "b1");
    EXPECT_EQ(b1->getInParent<Marker>(), b->get<Marker>());
    EXPECT_EQ(c->getInParent<Marker>(), nullptr) << "a sibling's component is not a parent's";
    auto* deep = object("Deep", b1);
    EXPECT_EQ(deep->getInParent<Probe>()->tag(), "b1");
}

TEST_F(HierarchyLookupTest, FindCoversTheActiveSceneThenKeptObjectsAndOnlyActiveOnes) {
    auto* keeper = object("Keeper");
    keeper->add<Probe>("keeper");
    object("Off", keeper)->add<Probe>("keeper-off");
    keeper->find("Off")->setActive(false);
    e.keepAcrossScenes(keeper);
    auto* hiddenRoot = object("HiddenRoot");
    hiddenRoot->add<Probe>("hidden-root");
    hiddenRoot->setActive(false);

    EXPECT_EQ(keeper->scene(), &e.persistentScene());
    EXPECT_EQ(tags(e.findAll<Probe>()), (std::vector<std::string>{"b", "b1", "c", "keeper"}));
    EXPECT_EQ(e.findFirst<Probe>()->tag(), "b");
    EXPECT_EQ(e.findFirst<Marker>(), b->get<Marker>());

    e.destroy(root);
    e.step();
    EXPECT_EQ(e.findFirst<Probe>()->tag(), "keeper");
    EXPECT_EQ(e.findFirst<Marker>(), nullptr);
    EXPECT_EQ(tags(e.findAll<Probe>()), (std::vector<std::string>{"keeper"}));
}

TEST_F(HierarchyTest, KeepingAChildAcrossScenesDetachesItWhereItStands) {
    auto* parent = posed("Parent", moved);
    auto* child = posed("Child", childLocal, parent);
    const eng::Pose before = child->worldPose();
    e.keepAcrossScenes(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->scene(), &e.persistentScene());
    EXPECT_EQ(parent->childCount(), 0u);
    expectSameWorld(before, child->worldPose());
    EXPECT_TRUE(e.log().contains("Only root objects are kept across scenes"));
}

// Weak handles.

TEST_F(HierarchyTest, HandlesBelowADestroyedObjectReadEmptyAfterTheFrame) {
    auto* parent = object("Parent");
    auto* child = object("Child", parent);
    eng::Ref<eng::SceneObject> childRef(child);
    eng::Ref<Probe> probeRef(child->add<Probe>("child"));
    eng::Ref<eng::SceneObject> neighbour(object("Neighbour"));
    bool aliveLate = false;
    e.addPhaseHook(eng::FramePhase::Layout, [&] { aliveLate = childRef && probeRef; });
    e.step();

    e.destroy(parent);
    EXPECT_TRUE(childRef);
    aliveLate = false;
    e.step();
    EXPECT_TRUE(aliveLate) << "still valid through the frame the destroy was asked in";
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_TRUE(neighbour);
}

TEST_F(HierarchyTest, HandlesCompareByLiveTargetAndAllEmptyOnesAreEqual) {
    auto* a = object("A");
    auto* b = object("B");
    eng::Ref<eng::SceneObject> a1(a), a2(a), bRef(b), empty;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == bRef);
    EXPECT_TRUE(a1 == a);
    EXPECT_FALSE(a1 == empty);
    EXPECT_TRUE(empty == nullptr);

    e.destroy(a);
    e.destroy(b);
    e.step();
    EXPECT_TRUE(a1 == bRef) << "both empty";
    EXPECT_TRUE(a1 == empty);
    EXPECT_TRUE(a1 == nullptr);
    a2.reset();
    EXPECT_TRUE(a2 == empty);
}

TEST_F(HierarchyTest, RefCastReachesTheDerivedTypeOrReadsEmpty) {
    auto* o = object("O");
    Probe* probe = o->add<Probe>("p");
    eng::Ref<eng::Component> base(probe);  // a handle to a derived type converts up
    eng::Ref<eng::Component> upcast = eng::Ref<Probe>(probe);
    EXPECT_TRUE(base == upcast);

    eng::Ref<Probe> down = eng::refCast<Probe>(base);
    EXPECT_EQ(down.get(), probe);
    EXPECT_EQ(down->tag(), "p");
    EXPECT_FALSE(eng::refCast<Marker>(base)) << "not a Marker";
    EXPECT_FALSE(eng::refCast<Probe>(eng::Ref<eng::Component>()));

    e.destroy(probe);
    e.step();
    EXPECT_FALSE(down) << "the cast handle shares the target's lifetime";
    EXPECT_FALSE(eng::refCast<Probe>(base));
}

} // namespace

/*
 * Checks the pool's bookkeeping of which objects are handed out and which are free. Objects enter
 * through AddUsed, move to the free side by Release or ReleaseAll, and come back from Get in the
 * order they were freed. The pool creates nothing here: Get on an empty pool returns null and the
 * caller registers a new object. Several tests destroy objects behind the pool's back to check
 * that Get never hands out a dead one.
 */
#include "core/ObjectPool.h"
#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Ref;
using eng::SceneObject;

// Must match the pool's log text exactly, since debugLines compares whole lines.
constexpr const char* kIgnored = "Pool release of an object that is not handed out ignored";

class HelpersObjectPoolTest : public ::testing::Test {
protected:
    // A new object handed out by the pool, as owners register the ones they create.
    SceneObject* used(const std::string& name) {
        SceneObject* o = e.createObject(name);
        pool.AddUsed(o);
        return o;
    }
    int debugLines(const std::string& text) {
        int n = 0;
        for (const eng::LogLine& line : e.log().lines())
            if (line.level == eng::LogLevel::Debug && line.text == text) ++n;
        return n;
    }
    eng::Engine e{test::headless()};
    // Declared after the engine, so it is destroyed first, while the objects it points to still
    // exist.
    tap::ObjectPool pool;
};

TEST_F(HelpersObjectPoolTest, AnEmptyPoolGivesNone) {
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(HelpersObjectPoolTest, ReleasedObjectsComeBackFirstInFirstOutAndActive) {
    SceneObject* a = used("a");
    SceneObject* b = used("b");
    EXPECT_EQ(pool.usedCount(), 2u);
    pool.Release(a, false);
    pool.Release(b, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.usedCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 2u);

    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.usedCount(), 2u);
}

TEST_F(HelpersObjectPoolTest, ReleaseSetsOrKeepsActivity) {
    SceneObject* shown = used("shown");
    SceneObject* hidden = used("hidden");
    SceneObject* kept = used("kept");
    hidden->setActive(false);
    pool.Release(shown, true);
    // Without the second argument the object's activity stays as it is: hidden remains inactive
    // and kept remains active.
    pool.Release(hidden);
    pool.Release(kept);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_EQ(pool.freeCount(), 3u);
}

TEST_F(HelpersObjectPoolTest, ReleaseAllDeactivatesAndFreesInOrder) {
    SceneObject* a = used("a");
    SceneObject* b = used("b");
    SceneObject* c = used("c");
    pool.Release(b);
    // Get takes b back and puts it at the end of the used list, which now reads a, c, b.
    // ReleaseAll frees in that order, hence the order of the Gets below.
    pool.Get();
    pool.ReleaseAll();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool.usedCount(), 0u);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), b);
}

TEST_F(HelpersObjectPoolTest, DestroyAllDestroysUsedAndFreeObjectsAtOnce) {
    Ref<SceneObject> a(used("a"));
    Ref<SceneObject> b(used("b"));
    // One object is free and one is used, so DestroyAll has to clear both sides. The references
    // must be empty before any frame is stepped.
    pool.Release(b.get());
    pool.DestroyAll();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(pool.usedCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 0u);
    e.step();
    EXPECT_EQ(pool.Get(), nullptr);
}

TEST_F(HelpersObjectPoolTest, GetSkipsFreeObjectsDestroyedElsewhere) {
    SceneObject* gone = used("gone");
    SceneObject* dying = used("dying");
    SceneObject* alive = used("alive");
    pool.ReleaseAll();
    e.destroyNow(gone);
    e.destroy(dying);  // queued for the end of the frame: already out of use
    // The free queue holds gone, dying and alive; Get drops the first two on its way, which leaves
    // the queue empty.
    EXPECT_EQ(pool.Get(), alive);
    EXPECT_EQ(pool.freeCount(), 0u);

    SceneObject* last = used("last");
    pool.Release(last);
    e.destroyNow(last);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.freeCount(), 0u);
}

// The pool does not notice the destruction, so the used count stays 1. ReleaseAll must then cope
// with the dead entry and not offer it again.
TEST_F(HelpersObjectPoolTest, ADestroyedUsedObjectStaysCountedUntilReleaseAll) {
    used("gone");
    e.destroyNow(e.activeScene().find("gone"));
    EXPECT_EQ(pool.usedCount(), 1u);
    pool.ReleaseAll();
    EXPECT_EQ(pool.Get(), nullptr);
}

TEST_F(HelpersObjectPoolTest, AnObjectNotHandedOutIsNeverFreedTwice) {
    SceneObject* a = used("a");
    pool.Release(a);
    pool.Release(a, false);
    EXPECT_EQ(pool.freeCount(), 1u);
    EXPECT_TRUE(a->activeSelf()) << "an ignored release leaves the object as it is";

    SceneObject* stranger = e.createObject("stranger");
    pool.Release(stranger);
    pool.Release(nullptr);
    EXPECT_EQ(pool.freeCount(), 1u);
    // The three ignored calls are the second release of a, the stranger and the null pointer.
    EXPECT_EQ(debugLines(kIgnored), 3);

    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), nullptr) << "one object, one owner";
}

} // namespace

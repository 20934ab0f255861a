/*
 * Checks that HideWhenDisabled turns its own object inactive when it is disabled, whether directly
 * or through a parent that is hidden. The object's own flag then stays off, so showing the parent
 * again does not bring it back.
 */
#include "core/CoreComponents.h"
#include "core/HideWhenDisabled.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

namespace {

class MotionHideWhenDisabledTest : public ::testing::Test {
protected:
    MotionHideWhenDisabledTest() { tap::registerCoreComponents(); }

    eng::Engine e{test::headless()};
};

TEST_F(MotionHideWhenDisabledTest, StaysHiddenWhenTheParentIsShownAgain) {
    eng::Json tree;
    ASSERT_TRUE(eng::parseJson(R"({"name": "Popup", "children": [
        {"name": "Hint", "components": [{"type": "HideWhenDisabled"}]},
        {"name": "Title"}]})",
                               tree));
    eng::SceneObject* popup = eng::Template("Popup", tree).instantiate(e);
    eng::SceneObject* hint = popup->find("Hint");
    ASSERT_TRUE(hint->get<tap::HideWhenDisabled>());
    ASSERT_TRUE(hint->activeInHierarchy());

    popup->setActive(false);
    // Hiding the popup disabled the hint's component, which cleared the hint's own flag. Title has
    // no such component and returns with its parent.
    popup->setActive(true);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(hint->activeInHierarchy());
    EXPECT_TRUE(popup->find("Title")->activeInHierarchy());
}

TEST_F(MotionHideWhenDisabledTest, DisablingTheComponentHidesItsObject) {
    eng::SceneObject* hint = e.createObject("Hint");
    auto* hide = hint->add<tap::HideWhenDisabled>();
    hide->setEnabled(false);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(MotionHideWhenDisabledTest, DestroyingTheObjectIsQuiet) {
    eng::SceneObject* hint = e.createObject("Hint");
    hint->add<tap::HideWhenDisabled>();
    e.destroy(hint);
    e.step();
    // Destroying must not make the component's hook fail; such a failure would show in the log,
    // not as an exception here.
    EXPECT_FALSE(e.log().contains("onDisable failed"));
}

} // namespace

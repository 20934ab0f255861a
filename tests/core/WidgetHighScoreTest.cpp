/*
 * Checks the badge that shows a song's stored high score. A test saves a score, calls
 * RefreshInfo() with the song's id, and reads the label text and whether the badge object is
 * active. Scores go into a temporary folder owned by the fixture. No frame is stepped, so the
 * results come from RefreshInfo() itself.
 */
#include "core/CoreComponents.h"
#include "core/GameStatic.h"
#include "core/HighScore.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A song row's high-score badge: the label is a child of the object that holds the score.
class WidgetHighScoreTest : public ::testing::Test {
protected:
    WidgetHighScoreTest() {
        tap::registerCoreComponents();
        eng::Json tree;
        // EXPECT and not ASSERT, as the fatal macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(eng::parseJson(R"({"name": "Best", "components": [{"type": "HighScore", "id": "tutorial"}],
            "children": [{"name": "Label", "components": [{"type": "Text"}]}]})",
                                   tree));
        badge = eng::Template("Best", tree).instantiate(e);
        score = badge->get<tap::HighScore>();
        label = badge->find("Label")->get<eng::Text>();
    }

    // Runs while the members are being initialised. It reads `tmp`, so `tmp` has to stay declared
    // before `e`; the reverse order of destruction also ends the engine before its folder is
    // removed.
    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.dataDir = tmp / "data";
        return c;
    }

    test::TempFolder tmp;
    eng::Engine e{config()};
    eng::SceneObject* badge = nullptr;
    tap::HighScore* score = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(WidgetHighScoreTest, ShowsAStoredScoreWithGroupSeparatorsAndHidesWithoutOne) {
    EXPECT_EQ(score->id, "tutorial");
    // The rows share one badge, so their order matters: the first hides it, the second must bring
    // it back, and the last hides it again. The text is written even when hidden, as "Highscore:
    // 0".
    const struct {
        const char* id;
        int stored;
        const char* shown;
        bool visible;
    } cases[] = {
        {"tutorial", 0, "Highscore: 0", false},
        {"neon_alley", 1234567, "Highscore: 1,234,567", true},
        {"week-2", 950, "Highscore: 950", true},
        {"never_played", 0, "Highscore: 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A 0 in the table means that nothing is saved, which tests a song without an entry and
        // not one with a stored 0.
        if (c.stored > 0) tap::GameStatic::saveHighScore(c.id, c.stored);
        score->RefreshInfo(c.id);
        EXPECT_EQ(score->id, c.id);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(badge->activeSelf(), c.visible) << "a hidden row shows again for a song with a score";
    }
}

TEST_F(WidgetHighScoreTest, TheLabelMayBeOnTheObjectItselfOrMissing) {
    tap::GameStatic::saveHighScore("neon_alley", 12000);
    eng::SceneObject* own = e.createObject("Own");
    auto* ownLabel = own->add<eng::Text>();
    // The label is on the same object here, while the fixture's badge has it on a child.
    own->add<tap::HighScore>()->RefreshInfo("neon_alley");
    EXPECT_EQ(ownLabel->text(), "Highscore: 12,000");

    eng::SceneObject* bare = e.createObject("Bare");
    bare->add<tap::HighScore>()->RefreshInfo("tutorial");
    // Nothing was saved for "tutorial" in this test, so the object hides even though it has no
    // label to write to.
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_EQ(e.log().count("[HighScore] Bare has no label to show the high score of tutorial"), 1);
}

} // namespace

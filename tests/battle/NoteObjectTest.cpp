/*
 * Checks the pooled note object itself: its length and score arithmetic, the reset when it is
 * placed again, the choice of sprites, its size, its way back to a pool and its behaviour once the
 * battle is gone. Apart from the pure length test, the tests run in a quiet battle and place notes
 * by hand, often writing fields such as touchRating or holdDistance directly to isolate one rule.
 * The tuning values in GameConstants are global, so a test that changes them affects whatever runs
 * next until they are restored.
 */
#include "NoteFixture.h"

#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/ObjectPool.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tap::BoxBase;
using tap::GameConstants;
using tap::RatingState;
using Mode = tap::LevelController::DifficultMode;

std::shared_ptr<const eng::Sprite> spriteNamed(const std::string& name) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    return s;
}

// Names end in their index, so a result such as icon3 tells both the list and the lane it was
// picked by.
std::vector<std::shared_ptr<const eng::Sprite>> spriteList(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<const eng::Sprite>> list;
    for (int i = 0; i < count; ++i) list.push_back(spriteNamed(prefix + std::to_string(i)));
    return list;
}

// An unset reference and a renderer without a sprite both read as none, so a failed check prints a
// name and doesn't dereference null.
std::string spriteName(const eng::Ref<eng::SpriteRenderer>& r) { return r && r->sprite() ? r->sprite()->name : "none"; }

class NoteObject : public test::NoteFixture {};

TEST(NoteLength, HealthUnitsOfAHoldDistance) {
    GameConstants::restoreDefaults(nullptr, nullptr);
    struct Case {
        float distance;
        float boxSize;
        int maxLength;
        int units;
    };
    // Units are the distance over twice the box size, rounded up and kept between 1 and the
    // maximum: 3.3 / 3.2 gives 2, and 50 / 3.2 gives 16, cut to 3 or 5. The last row's quotient is
    // beyond the range of an int and must still end at the maximum.
    const Case cases[] = {
        {0, 1.6f, 3, 1},    {1.6f, 1.6f, 3, 1}, {3.2f, 1.6f, 3, 1}, {3.3f, 1.6f, 3, 2},  {6.4f, 1.6f, 3, 2},
        {6.5f, 1.6f, 3, 3}, {50, 1.6f, 3, 3},   {-2, 1.6f, 3, 1},   {50, 1.6f, 5, 5},
        // Tuned-away values: a box size of 0 divides nothing, a maximum below 1 still gives 1.
        {3.3f, 0, 3, 1},    {3.3f, 1.6f, 0, 1}, {1e12f, 1.6f, 3, 3},
    };
    for (const Case& c : cases) {
        GameConstants::defaultBoxSize = c.boxSize;
        GameConstants::maxLongNoteLength = c.maxLength;
        EXPECT_EQ(BoxBase::calculateLength(c.distance), c.units)
            << "distance " << c.distance << " size " << c.boxSize << " max " << c.maxLength;
    }
    GameConstants::restoreDefaults(nullptr, nullptr);
}

TEST_F(NoteObject, ScoreOfACompletedHit) {
    startQuietBattle();
    struct Case {
        float size;
        RatingState rating;
        int combo;
        Mode mode;
        bool speedUp, slowDown;
        float held;
        int score;
    };
    // GOOD on normal is 2 + 1 + 1 = 4, which becomes 8 with speed-up, 3 with slow-down and 6 with
    // both. A PERFECT bonus grows with the combo: 3 at a combo of 1, 6 at 4. For a long note held
    // 4.0, ceil(2.5) = 3, plus 2 and 1, is 6.
    const Case cases[] = {
        // Short notes: (bonus + difficulty + 1) x boost rate, truncated.
        {1.6f, RatingState::GOOD, 0, Mode::normal, false, false, 0, 4},
        {1.6f, RatingState::GOOD, 0, Mode::normal, true, false, 0, 8},
        {1.6f, RatingState::GOOD, 0, Mode::normal, false, true, 0, 3},
        {1.6f, RatingState::GOOD, 0, Mode::normal, true, true, 0, 6},
        {1.6f, RatingState::BAD, 0, Mode::easy, false, false, 0, 1},
        {1.6f, RatingState::COOL, 0, Mode::normal, false, false, 0, 3},
        {1.6f, RatingState::PERFECT, 1, Mode::hard, false, false, 0, 6},
        // Long notes: ceil(held / 1.6) + bonus + difficulty; boosts play no part.
        {4.0f, RatingState::GOOD, 0, Mode::normal, false, false, 4.0f, 6},
        {4.0f, RatingState::GOOD, 0, Mode::normal, true, false, 4.0f, 6},
        {4.0f, RatingState::PERFECT, 4, Mode::hard, false, false, 1.6f, 9},
        {4.0f, RatingState::BAD, 0, Mode::easy, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        level->gameDifficultMode = c.mode;
        level->isBoostSpeedUp = c.speedUp;
        level->isBoostSpeedDown = c.slowDown;
        controller->perfectCombo = c.combo;
        BoxBase& box = placeNote({.lane = 0, .worldY = 3, .size = c.size});
        box.touchRating = c.rating;
        box.holdDistance = c.held;
        EXPECT_EQ(box.calculateScore(), c.score) << "size " << c.size << " rating " << static_cast<int>(c.rating)
                                                 << " up " << c.speedUp << " down " << c.slowDown;
    }
}

TEST_F(NoteObject, ZeroBoxSizeScoresAHoldAsOneUnit) {
    startQuietBattle();
    BoxBase& box = placeNote({.lane = 0, .worldY = 3, .size = 4});
    // Zeroed after placing, so that the note is sized with the normal value and just the scoring
    // meets the zero.
    GameConstants::defaultBoxSize = 0;
    box.touchRating = RatingState::GOOD;
    box.holdDistance = 4;
    EXPECT_EQ(box.calculateScore(), 1 + 2 + 1);
}

TEST_F(NoteObject, SpawnClearsTheLastUseAndPlacesTheNote) {
    startQuietBattle();
    BoxBase& box = placeNote({.lane = 2, .worldY = kTapLineY, .size = 4});
    // A full hit, hold and release, followed by the flags set by hand, leaves the note as dirty as
    // a past use could.
    ASSERT_TRUE(box.touchedBox(0, 0));
    box.longTouchedBox(2);
    box.touchEnd();
    box.isEnteredTop = box.isEnteredBottom = box.isExitedBottom = box.isTriggerPerfect = true;
    box.isLastBox = true;

    // The same object is placed again without a trip through the pool, with another lane, side,
    // size and visibility, so that a value left over from the first use would show.
    place(box, {.lane = 1, .worldY = 4, .size = 1.6f, .opponent = true, .show = false});
    EXPECT_FALSE(box.isTouched || box.canTouchLong || box.isEnded || box.isRatingShown || box.isLastBox);
    EXPECT_FALSE(box.isEnteredTop || box.isEnteredBottom || box.isExitedBottom || box.isTriggerPerfect);
    EXPECT_EQ(box.holdDistance, 0);
    EXPECT_EQ(box.lastHoldEffectDistance, 0);
    EXPECT_EQ(box.lane, 1);
    EXPECT_EQ(box.animIndex, 1);
    EXPECT_TRUE(box.isOpponent);
    EXPECT_FALSE(box.isShowNote);
    EXPECT_FALSE(box.icon->shown());
    EXPECT_NEAR(box.object().worldPosition().y, 4, 1e-4);
    EXPECT_NEAR(box.object().localPosition().x, kLaneX[1], 1e-6);
}

// A hit in the spawn frame stays: nothing of the spawn is left to run a step later.
TEST_F(NoteObject, HitRightAfterTheSpawnIsKept) {
    startQuietBattle();
    BoxBase& box = placeNote({.lane = 0, .worldY = kTapLineY + 0.2f});
    // The bottom is 0.2 above the line, hence the negative offset.
    ASSERT_TRUE(box.touchedBox(-0.2f, 0));
    engine.step(3);
    EXPECT_TRUE(box.isTouched);
    EXPECT_TRUE(box.isEnded);
    EXPECT_FALSE(box.icon->shown());
    // A note that has ended refuses another touch.
    EXPECT_FALSE(box.touchedBox(0, 0));
}

TEST_F(NoteObject, SpritesFollowTheLaneAndTheSide) {
    startQuietBattle();
    struct Case {
        bool opponent;
        bool sameAsPlayer;
        int lane;
        std::string icon, line, lineEnd;
    };
    // An opponent's note uses the opponent lists unless isOpNoteSameWithPlayer is set; then it
    // takes the player's sprites for its lane.
    const Case cases[] = {
        {false, false, 0, "icon0", "line0", "end0"},
        {false, false, 3, "icon3", "line3", "end3"},
        {true, false, 2, "opIcon2", "opLine2", "opEnd2"},
        {true, true, 1, "icon1", "line1", "end1"},
    };
    for (const Case& c : cases) {
        controller->isOpNoteSameWithPlayer = c.sameAsPlayer;
        BoxBase& box = takeNote(4, c.opponent);
        // The lists have to be filled before place, which is where the sprites are picked.
        box.iconSpriteList = spriteList("icon", 4);
        box.iconSpriteListOpponent = spriteList("opIcon", 4);
        box.lineSpriteList = spriteList("line", 4);
        box.lineSpriteListOpponent = spriteList("opLine", 4);
        box.lineEndSpriteList = spriteList("end", 4);
        box.lineEndSpriteListOpponent = spriteList("opEnd", 4);
        place(box, {.lane = c.lane, .worldY = 4, .size = 4, .opponent = c.opponent});
        EXPECT_EQ(spriteName(box.icon), c.icon);
        EXPECT_EQ(spriteName(box.line), c.line);
        EXPECT_EQ(spriteName(box.lineEnd), c.lineEnd);
        EXPECT_TRUE(box.icon->shown() && box.line->shown() && box.lineEnd->shown());
    }
}

TEST_F(NoteObject, ShortSpriteListsKeepTheSpriteTheyHave) {
    startQuietBattle();
    BoxBase& box = takeNote(4);
    box.icon->setSprite(spriteNamed("before"));
    box.line->setSprite(spriteNamed("lineBefore"));
    // Lane 3 lies past the end of the icon and line lists, so those two keep their sprites, while
    // the end list of four still supplies end3. The missing arrow is logged once.
    box.iconSpriteList = spriteList("icon", 2);
    box.lineSpriteList = spriteList("line", 1);
    box.lineEndSpriteList = spriteList("end", 4);
    place(box, {.lane = 3, .worldY = 4, .size = 4});
    EXPECT_EQ(spriteName(box.icon), "before");
    EXPECT_EQ(spriteName(box.line), "lineBefore");
    EXPECT_EQ(spriteName(box.lineEnd), "end3");
    EXPECT_EQ(logLines("has no arrow sprite for lane 3").size(), 1u);
}

TEST_F(NoteObject, SizeMakesTheTrailOrTheHead) {
    startQuietBattle();
    // The limit of 2.8 itself already counts as long.
    EXPECT_FALSE(BoxBase::IsLongNote(0, 2.79f));
    EXPECT_TRUE(BoxBase::IsLongNote(0, 2.8f));

    BoxBase& longNote = placeNote({.lane = 0, .worldY = 2, .size = 4});
    EXPECT_TRUE(longNote.IsLongNote());
    EXPECT_TRUE(longNote.lineObj->activeSelf());
    // The head takes one unit of the 4, which leaves a trail of 3, and the cap's -1/3 undoes that
    // stretch.
    EXPECT_TRUE(eng::nearlyEqual(longNote.lineObj->localScale(), {1, 3, 1}));
    EXPECT_TRUE(eng::nearlyEqual(longNote.lineEnd->object().localScale(), {1, -1.f / 3, 1}));
    EXPECT_NEAR(longNote.getTopAnchor(), 6, 1e-4);
    // The local anchor lies 0.1 above the note's size, unlike the world one, which is exactly 2 +
    // 4 = 6.
    EXPECT_NEAR(longNote.getTopAnchorLocal(), longNote.object().localPosition().y + 4.1f, 1e-4);
    EXPECT_FALSE(longNote.isBonus());

    BoxBase& shortNote = placeNote({.lane = 1, .worldY = 2, .size = 1.6f});
    EXPECT_FALSE(shortNote.IsLongNote());
    // A short note has no trail to stretch, so the whole object is scaled by its size.
    EXPECT_TRUE(eng::nearlyEqual(shortNote.object().localScale(), {1.6f, 1.6f, 1.6f}));
}

TEST_F(NoteObject, LeavingReturnsTheNoteToItsOwnPool) {
    startQuietBattle();
    BoxBase& shortNote = placeNote({.lane = 0, .worldY = 2});
    BoxBase& longNote = placeNote({.lane = 1, .worldY = 2, .size = 4, .opponent = true});
    // A tagged note is made by hand: it is entered as used in the tag's pool and then told of that
    // pool, so that endMoving can find its way back.
    eng::SceneObject* tagged = engine.content().loadTemplate("test/ShortNote")->instantiate(
        engine, controller->boxsContainer.get());
    tap::ObjectPool& tagPool = controller->GetTagPool("bomb");
    tagPool.AddUsed(tagged);
    BoxBase& tagNote = *tagged->get<BoxBase>();
    tagNote.setInfo(controller.get(), &tagPool);
    place(tagNote, {.lane = 2, .worldY = 2});

    shortNote.endMoving();
    longNote.endMoving();
    tagNote.endMoving();
    EXPECT_EQ(controller->boxSquarePool.freeCount(), 1u);
    EXPECT_EQ(controller->boxSquareLongPool.freeCount(), 1u);
    EXPECT_EQ(tagPool.freeCount(), 1u);
    EXPECT_EQ(tagPool.usedCount(), 0u);
    EXPECT_FALSE(shortNote.object().activeSelf() || longNote.object().activeSelf() || tagged->activeSelf());
    EXPECT_EQ(controller->boxPassCount, 3);
    // Two of the three were the player's; the long one belonged to the opponent.
    EXPECT_EQ(controller->playerBoxPassCount, 2);
    // Handed out again from the pool it went back to.
    EXPECT_EQ(controller->GetNoteObject(1, 4, 0, "", true), &longNote.object());
}

TEST_F(NoteObject, APoolTheBattleDoesNotOwnIsLeftAlone) {
    startQuietBattle();
    // A pool the controller doesn't know. setInfo logs it, and endMoving then switches the note
    // off and counts it as passed but doesn't hand it back, so it stays listed as used.
    tap::ObjectPool stray;
    eng::SceneObject* obj = engine.content().loadTemplate("test/ShortNote")->instantiate(
        engine, controller->boxsContainer.get());
    stray.AddUsed(obj);
    BoxBase& box = *obj->get<BoxBase>();
    box.setInfo(controller.get(), &stray);
    EXPECT_EQ(logLines("was given a pool the battle does not own").size(), 1u);
    place(box, {.lane = 0, .worldY = 2});
    box.endMoving();
    EXPECT_EQ(stray.usedCount(), 1u);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(controller->boxPassCount, 1);
}

// The note holds the battle by weak handle: once the battle is gone it reaches nothing.
TEST_F(NoteObject, NoteOutlivingTheBattleReachesNothing) {
    startQuietBattle();
    BoxBase& box = placeNote({.lane = 0, .worldY = kTapLineY, .size = 4});
    engine.destroy(controller.get());
    // The step completes the removal, after which the note's handle reads as empty.
    engine.step();
    ASSERT_FALSE(box.gameController);
    EXPECT_FALSE(box.touchedBox(0, 0));
    // With no battle the touch is refused, so the flag is set by hand to take the hold and release
    // through their paths without a controller.
    box.isTouched = true;
    box.longTouchedBox(1);
    box.touchEnd();
    EXPECT_TRUE(box.isEnded);
    // No battle, so no rating bonus: ceil(1 / 1.6) + normal difficulty.
    EXPECT_EQ(box.calculateScore(), 2);
    // Neither call may need the battle, and endMoving still has to switch the object off.
    box.MissBox();
    box.endMoving();
    EXPECT_FALSE(box.object().activeSelf());
}

} // namespace

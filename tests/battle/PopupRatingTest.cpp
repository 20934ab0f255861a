#include "JudgeFixture.h"

#include "battle/TextScoreBonusEffect.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using tap::RatingState;
using tap::TextScoreBonusEffect;

constexpr std::array<const char*, 4> kArts = {"Perfect", "Good", "Cool", "Bad"};

// A rating popup: four rating arts (hidden) and the combo text, with colours for every rating
// but BAD, which stays white.
eng::Json popupTemplate() {
    eng::Json children = eng::Json::array();
    for (const char* art : kArts) children.push_back(eng::Json{{"name", art}, {"active", false}});
    children.push_back(eng::Json{{"name", "Combo"}, {"components", eng::Json::array({{{"type", "Text"}}})}});
    return eng::Json{{"name", "Popup"},
                     {"components", eng::Json::array({eng::Json{{"type", "TextScoreBonusEffect"},
                                                                {"colorEffectPerfect", {0, 1, 1, 1}},
                                                                {"colorEffectGood", {0, 1, 0, 0.8}},
                                                                {"colorEffectCool", {1, 1, 0}},
                                                                {"gTextPerfect", "#/Perfect"},
                                                                {"gTextGood", "#/Good"},
                                                                {"gTextCool", "#/Cool"},
                                                                {"gTextBad", "#/Bad"},
                                                                {"mainText", "#/Combo"}}})},
                     {"children", children}};
}

// The popup on the battle's map, in the judging scene (5 ms frames).
class PopupRatingTest : public test::JudgeFixture {
protected:
    static constexpr float kFrameSeconds = static_cast<float>(kFrame);

    PopupRatingTest() { engine.content().addTemplate("test/Popup", popupTemplate()); }

    // A playing battle whose map carries `withPopup` ? the popup : nothing.
    void playWithPopup(const eng::Json& chart, bool withPopup = true) {
        playBattle(chart, {}, [&] {
            map->textScoreBonusEffect = {};
            if (!withPopup) return;
            root = engine.content().loadTemplate("test/Popup")->instantiate(engine);
            popup = root->get<TextScoreBonusEffect>();
            map->textScoreBonusEffect = popup;
        });
    }
    // A still battle, for the popup alone.
    void buildPopup() {
        buildBattle(test::chartOf({}), {}, [&] { controller->setEnabled(false); });
        root = engine.content().loadTemplate("test/Popup")->instantiate(engine);
        popup = root->get<TextScoreBonusEffect>();
        engine.step();
    }

    std::vector<bool> artsShown() const {
        std::vector<bool> out;
        for (const char* art : kArts) out.push_back(root->find(art)->activeSelf());
        return out;
    }
    eng::Text& combo() const { return *popup->mainText; }
    eng::Vec3 comboScale() const { return combo().object().localScale(); }
    // Steps whole frames for about `seconds`.
    void stepSeconds(float seconds) { engine.step(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }

    eng::SceneObject* root = nullptr;
    eng::Ref<TextScoreBonusEffect> popup;
};

struct RatingCase {
    RatingState state;
    std::vector<bool> arts;  // Perfect, Good, Cool, Bad
    eng::Color colour;
};

// Each rating shows its own art alone, and the text in its colour (alpha included; white unset).
TEST_F(PopupRatingTest, EachRatingShowsItsArtAndColour) {
    const std::vector<RatingCase> cases = {
        {RatingState::PERFECT, {true, false, false, false}, {0, 1, 1, 1}},
        {RatingState::GOOD, {false, true, false, false}, {0, 1, 0, 0.8f}},
        {RatingState::COOL, {false, false, true, false}, {1, 1, 0, 1}},
        {RatingState::BAD, {false, false, false, true}, eng::Color::white()},
    };
    buildPopup();
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        popup->PlayEffectByState(c.state, " x3");
        EXPECT_EQ(artsShown(), c.arts);
        EXPECT_EQ(combo().text(), " x3");
        EXPECT_EQ(combo().color(), c.colour);
    }
}

// The text pops from half size (flat in z) to full in 0.1 s, holds 0.5 s, fades out over 0.4 s,
// and then the art hides.
TEST_F(PopupRatingTest, PopsHoldsFadesAndThenHidesTheArt) {
    buildPopup();
    popup->PlayEffectByState(RatingState::GOOD, "");
    EXPECT_EQ(comboScale(), (eng::Vec3{0.5f, 0.5f, 0}));

    stepSeconds(0.1f);
    EXPECT_EQ(comboScale(), (eng::Vec3{1, 1, 1}));
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(combo().alpha(), 0.8f) << "held at full colour";
    stepSeconds(0.2f);
    EXPECT_GT(combo().alpha(), 0.0f);
    EXPECT_LT(combo().alpha(), 0.8f);
    EXPECT_TRUE(root->find("Good")->activeSelf()) << "the art stays while the text fades";
    stepSeconds(0.2f);
    engine.step();
    EXPECT_FLOAT_EQ(combo().alpha(), 0);
    EXPECT_EQ(artsShown(), std::vector<bool>(4, false));
}

// A hit during the fade starts over: the new art, full colour and half size again, and the old
// sequence never hides the new art.
TEST_F(PopupRatingTest, ANewHitRestartsThePopup) {
    buildPopup();
    popup->PlayEffectByState(RatingState::BAD, "");
    stepSeconds(0.8f);
    ASSERT_LT(combo().alpha(), 1.0f);

    popup->PlayEffectByState(RatingState::PERFECT, " x2");
    EXPECT_EQ(artsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FLOAT_EQ(combo().alpha(), 1);
    EXPECT_EQ(comboScale(), (eng::Vec3{0.5f, 0.5f, 0}));
    stepSeconds(0.5f);
    EXPECT_TRUE(root->find("Perfect")->activeSelf()) << "past the first hit's end";
    EXPECT_FLOAT_EQ(combo().alpha(), 1);
    stepSeconds(0.5f);
    engine.step();
    EXPECT_FALSE(root->find("Perfect")->activeSelf());
}

// A popup without its text or arts shows what it has and never fails.
TEST_F(PopupRatingTest, APopupWithoutItsObjectsShowsWhatItHas) {
    buildPopup();
    popup->mainText = {};
    popup->gTextGood = {};
    popup->PlayEffectByState(RatingState::GOOD, " x2");
    EXPECT_EQ(artsShown(), std::vector<bool>(4, false));
    popup->PlayEffectByState(RatingState::COOL, "");
    EXPECT_EQ(artsShown(), (std::vector<bool>{false, false, true, false}));
}

// Hits in the battle reach the map's popup: the first PERFECT with no combo text, the second
// with " x2".
TEST_F(PopupRatingTest, BattleHitsShowTheComboFromTheSecondPerfect) {
    playWithPopup(test::chartOf({{test::noteRow(1.0f, 0, true)}, {test::noteRow(1.5f, 2, true)}}));
    tapAt(dueTime(1.0f), 0);
    EXPECT_EQ(artsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(combo().text(), "");
    tapAt(dueTime(1.5f), 2);
    EXPECT_EQ(combo().text(), " x2");
    EXPECT_EQ(controller->perfectCount, 2);
}

// A map without a rating popup: the hits count as usual and the absence is logged once.
TEST_F(PopupRatingTest, AMapWithoutAPopupLogsOnceAndShowsNothing) {
    playWithPopup(test::chartOf({{test::noteRow(1.0f, 0, true)}, {test::noteRow(1.5f, 2, true)}}), false);
    tapAt(dueTime(1.0f), 0);
    tapAt(dueTime(1.5f), 2);
    EXPECT_EQ(controller->perfectCount, 2);
    EXPECT_EQ(logLines("No rating popup on the map").size(), 1u);
}

} // namespace

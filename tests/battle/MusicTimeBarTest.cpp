/*
 * Checks the time bar against a real music controller. While the battle is in the PLAYING state, a
 * frame makes the bar read the song's time and length and write them to a slider and two texts.
 * Its skip button moves the song forward by timeSkip seconds, which also affects the beats the
 * controller raises.
 */
#include "MusicControllerFixture.h"

#include "battle/MusicTimeBar.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The "#/" entries point the bar's fields at the children below, so these names must match, here
// and in the find() calls.
constexpr const char* kBar = R"({"name": "TimeBar", "components": [{"type": "Canvas"},
    {"type": "MusicTimeBar", "sliderTime": "#/Slider", "txtTimeLeft": "#/Left", "txtTime": "#/Now",
     "buttonSkipTime": "#/Skip"}],
  "children": [
    {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Now", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})";

class MusicTimeBarTest : public test::MusicControllerFixture {
protected:
    MusicTimeBarTest() {
        eng::SceneObject* root = eng::Template("test/TimeBar", eng::Json::parse(kBar)).instantiate(engine);
        bar = root->get<tap::MusicTimeBar>();
        slider = root->find("Slider")->get<eng::Slider>();
        left = root->find("Left")->get<eng::Text>();
        now = root->find("Now")->get<eng::Text>();
        skip = root->find("Skip")->get<eng::Button>();
    }

    // The song paused at `time`, the battle playing, one frame for the bar to follow.
    void showAt(float time) {
        // Time and state are set before the step, so the bar sees both within that one frame.
        music->SetTimePlayMusic(time);
        controller->state = tap::GameState::PLAYING;
        engine.step();
    }

    tap::MusicTimeBar* bar = nullptr;
    eng::Slider* slider = nullptr;
    eng::Text* left = nullptr;
    eng::Text* now = nullptr;
    eng::Button* skip = nullptr;
};

TEST_F(MusicTimeBarTest, StartsEmptyWithItsTestPartsHiddenAndWaitsForPlay) {
    startSong(87.57, chart(100));
    // The song stands at 12.37 s but the battle is not yet playing, so the bar must keep its empty
    // look.
    music->SetTimePlayMusic(12.37f);
    engine.step();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(left->text(), "00:00");
    EXPECT_FALSE(now->object().activeSelf());
    EXPECT_FALSE(skip->object().activeSelf());
    EXPECT_FLOAT_EQ(bar->timeSkip, 10);
}

TEST_F(MusicTimeBarTest, WhilePlayingShowsTheTimeLeftTheSongTimeAndTheProgress) {
    startSong(87.57, chart(100));
    showAt(12.37f);
    // 87.57 - 12.37 = 75.2, which becomes 76 s or 1 min 16 s.
    EXPECT_EQ(left->text(), "01:16") << "75.2 s left, rounded up";
    EXPECT_EQ(now->text(), "12.3") << "truncated to tenths";
    EXPECT_NEAR(slider->value(), 12.37f / 87.57f, 1e-6f);
}

TEST_F(MusicTimeBarTest, ASongWithoutLengthShowsZero) {
    // No song was started, so the length is 0 and the progress would be 0 / 0. The text "00"
    // differs from the initial "00:00", which shows that the bar did update.
    showAt(0);
    EXPECT_EQ(left->text(), "00");
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(MusicTimeBarTest, TheSkipButtonSeeksForwardAndTheNextBeatFiresAtOnce) {
    // At 100 beats a minute a beat lasts 0.6 s. The 30 frames bring the song to about 0.5 s and
    // the skip to about 10.5 s; 10.5 / 0.6 is 17.5, so the next beat becomes 18. One event is
    // raised for the whole jump.
    startSong(60, chart(100));
    controller->state = tap::GameState::PLAYING;
    music->PlayMusic();
    engine.step(30);
    const float before = music->GetCurrentTimePlay();
    const int beatBefore = music->nextMusicBeat;
    const std::size_t beats = beatFrames.size();

    skip->clicked().emit();
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), before + 10);
    engine.step();
    EXPECT_EQ(beatFrames.size(), beats + 1);
    EXPECT_EQ(music->nextMusicBeat, static_cast<int>(music->GetCurrentTimePlay() / 0.6f) + 1);
    EXPECT_GT(music->nextMusicBeat, beatBefore + 1) << "the beats in between are skipped";
}

} // namespace

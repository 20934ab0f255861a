/*
 * Checks that preloading a week's map starts its instrumental track, and that nothing plays when
 * the map has no track or the browser is hidden or gone. Each case runs in a fresh engine set up
 * by musicAfterPreload: sound and content first, then the level selection, then the browser in the
 * state under test, and last the preload. The timing matters, as the music may not start before
 * the preload's one-second wait is over.
 */
#include "content/ContentComponents.h"
#include "core/AudioManager2.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "engine/AudioChannel.h"
#include "engine/AudioSystem.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/AudioFixtures.h"
#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The week browser's preload of a week's first map plays the map's instrumental track while
// the browser is shown. Week 0's map "tune" carries a 0.5 s track, week 1's map none.
class StagePreloadMusicTest : public ::testing::Test {
protected:
    // Only files are written here; the engine is made for each case, so the same folder is mounted
    // by several engines in turn.
    StagePreloadMusicTest() {
        tap::registerContentComponents();
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        const std::vector<std::uint8_t> wav = test::wavBytes(0.5);
        tmp.write("MusicData/tune_Inst.wav", std::string(wav.begin(), wav.end()));
        tmp.write("data/Songs.json", R"({"listSong": [{"id": "tune", "week": 0}, {"id": "silent", "week": 1}]})");
    }
    ~StagePreloadMusicTest() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    // A fresh engine with the sound service, the level selection and a week browser
    // prepared by `browser` (which may deactivate or destroy it), preloading `week`'s map;
    // the music playing once the preload and a cross-fade are over.
    std::shared_ptr<const eng::AudioClip> musicAfterPreload(int week,
                                                            const std::function<void(eng::SceneObject&)>& browser) {
        // Resetting first destroys the old engine before the new one is constructed. Assigning the
        // result of make_unique alone would have both alive for a moment.
        engine.reset();  // one engine at a time
        engine = std::make_unique<eng::Engine>(test::headless());
        eng::installAudio(*engine);
        engine->content().mount(tmp.path());
        engine->content().addTemplate(
            "maps/tune",
            eng::Json::parse(
                R"({"name": "Map", "components": [{"type": "MapData", "musicInst": "res:MusicData/tune_Inst"}]})"));
        engine->content().addTemplate("maps/silent",
                                      eng::Json::parse(R"({"name": "Map", "components": [{"type": "MapData"}]})"));
        eng::SceneObject* sound = engine->createObject("AudioManager");
        sound->add<eng::AudioChannel>();
        tap::AudioManager2* audio = sound->add<tap::AudioManager2>();
        eng::Template("test/Level", eng::Json::parse(R"({"name": "Level",
            "components": [{"type": "LevelController", "songData": "res:data/Songs"}]})"))
            .instantiate(*engine);
        // The controller is reached through its static pointer, which is valid here because the
        // template above has just been instantiated.
        tap::LevelController& level = *tap::LevelController::ins;

        eng::SceneObject* weeks = engine->createObject("Weeks");
        level.weekBrowser = engine->createObject("WeekBrowser", weeks)->add<test::Probe>("weeks");
        // Runs before the step, so a browser that was hidden or destroyed is already in that state
        // when the preload begins.
        browser(*weeks->child(0));
        engine->step();
        level.currentWeek = week;
        level.LoadMapData();
        // 0.9 s falls just short of the wait. The next 1.5 s bring the total to 2.4 s, leaving 1.4
        // s after the wait for the cross-fade.
        engine->stepFor(0.9);
        EXPECT_EQ(audio->GetBgmClip(), nullptr) << "the preload waits a second";
        engine->stepFor(1.5);
        // Checked in the silent cases too: the map was preloaded there as well, so the missing
        // music is not down to a failed preload.
        EXPECT_NE(level.mapPreload, nullptr);
        return audio->GetBgmClip();
    }

    // Destroyed after the engine, which has this folder mounted.
    test::TempFolder tmp;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(StagePreloadMusicTest, TheMapsTrackPlaysOnlyWhileTheWeekBrowserIsShown) {
    const auto shown = [](eng::SceneObject&) {};
    const auto music = musicAfterPreload(0, shown);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 0.5, 1e-3);
    // The 1.4 s since the wait ended are longer than the 0.5 s track, and the channel must still
    // be playing.
    EXPECT_TRUE(engine->findAll<eng::AudioChannel>().front()->isPlaying());

    const struct {
        const char* what;
        int week;
        // The last case captures `this` and not the engine, because each call of musicAfterPreload
        // replaces the engine and the callback has to use the one alive when it runs.
        std::function<void(eng::SceneObject&)> browser;
    } silentCases[] = {
        {"a map without a track", 1, shown},
        {"a hidden browser", 0, [](eng::SceneObject& b) { b.setActive(false); }},
        {"a browser in a hidden screen", 0, [](eng::SceneObject& b) { b.parent()->setActive(false); }},
        {"a browser gone", 0, [this](eng::SceneObject& b) { engine->destroy(&b); }},
    };
    for (const auto& tc : silentCases) {
        SCOPED_TRACE(tc.what);
        EXPECT_EQ(musicAfterPreload(tc.week, tc.browser), nullptr);
    }
}

} // namespace

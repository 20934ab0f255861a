/*
 * Drives SettingController through a panel built from JSON and checks that labels, stored settings
 * and services agree. A click goes by object path to a button, whose onClick calls a method on the
 * panel, which changes the setting and rewrites its label. The controller's static functions read
 * and write the same settings without a panel. An engine must therefore be alive before they are
 * called, and a panel must have been stepped once before its labels are read.
 */
#include "core/AudioManager2.h"
#include "core/CoreComponents.h"
#include "core/SettingController.h"
#include "engine/AudioChannel.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "platform/FakeServices.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using tap::SettingController;

// A button at `y` that calls `hook` on the panel, with a label inside it.
std::string row(const char* name, int y, const char* hook) {
    // The target "#" is the root of the template, so the hook is looked up on the panel and not on
    // the button. The rows must not overlap: each is 100 high, and the panel below spaces them 200
    // apart, from y 500 to 1500.
    return std::string(R"({"name": ")") + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [600, 100], "anchoredPosition": [100, )" + std::to_string(y) + R"(]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "#", "call": ")" + hook + R"("}]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
}

// The settings panel as a scene would hold it: one button per setting, each with its label.
const std::string kPanel = R"({"name": "Settings", "components": [
    {"type": "Canvas"},
    {"type": "SettingController", "txtOpponentNote": "#/OpNote/Label", "txtVibration": "#/Vibration/Label",
     "txtSfx": "#/Sfx/Label", "txtBGMusic": "#/Music/Label", "txtDelayTime": "#/Plus/Label"}],
  "children": [)" + row("OpNote", 1500, "OnDisPlayOpNoteClick") + "," +
                           row("Vibration", 1300, "OnVibrationClick") + "," + row("Sfx", 1100, "OnSfxClick") + "," +
                           row("Music", 900, "OnBgMusicClick") + "," + row("Plus", 700, "OnAddDelayTime") + "," +
                           row("Minus", 500, "OnMinusDelayTime") + "]}";

// Holds one engine over a temporary data folder. The engine sits behind a pointer so that a test
// can destroy it and start another on the same folder.
class StoredSettingsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine already exists. The types must be registered
    // before openPanel, since the template names SettingController only as a string.
    StoredSettingsTest() { tap::registerCoreComponents(); }

    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.dataDir = tmp.path();
        return c;
    }

    // A started panel: its labels show what is stored now.
    SettingController& openPanel() {
        // Adds a new panel on each call and does not remove earlier ones. Tests that call it
        // repeatedly read labels through the returned reference, not by path.
        eng::SceneObject* o = eng::Template("test/Settings", eng::Json::parse(kPanel)).instantiate(*e);
        e->step();
        return *o->get<SettingController>();
    }

    // A failed ASSERT here leaves only this helper, so the calling test goes on and its own checks
    // still run.
    void click(const char* button) { ASSERT_TRUE(eng::uiClick(*e, std::string("Settings/") + button)) << button; }

    test::TempFolder tmp;
    // Declared after tmp because config() reads tmp.path(), and before fakes, which are installed
    // into this engine.
    std::unique_ptr<eng::Engine> e = std::make_unique<eng::Engine>(config());
    platform::FakeServices fakes = platform::installFakeServices(*e);
};

// Nothing has been stored in the new folder, so these are the defaults. The labels and the static
// getters are checked separately because both must fall back to the same values.
TEST_F(StoredSettingsTest, AFreshInstallShowsEveryToggleOnAndNoDelay) {
    SettingController& panel = openPanel();
    EXPECT_EQ(panel.txtOpponentNote->text(), "OPPONENT NOTE : <color=#FBAF5E>ON</color>");
    EXPECT_EQ(panel.txtVibration->text(), "VIBRATION : <color=#FBAF5E>ON</color>");
    EXPECT_EQ(panel.txtSfx->text(), "SOUND EFFECT : <color=#FBAF5E>ON</color>");
    EXPECT_EQ(panel.txtBGMusic->text(), "BG MUSIC : <color=#FBAF5E>ON</color>");
    EXPECT_EQ(panel.txtDelayTime->text(), "0ms");
    EXPECT_TRUE(SettingController::isDisplayOpNote());
    EXPECT_TRUE(SettingController::isVibration());
    EXPECT_TRUE(SettingController::isSfxOn());
    EXPECT_TRUE(SettingController::isBgMusicOn());
    EXPECT_EQ(SettingController::timeNoteDelay(), 0.0f);
}

TEST_F(StoredSettingsTest, EachToggleButtonFlipsItsStoredSettingAndLabel) {
    // The label is a pointer to a member, applied to the open panel below. The type of read takes
    // no argument, which picks the getter where a setter of the same name exists.
    const struct {
        const char* button;
        const char* key;
        eng::Ref<eng::Text> SettingController::*label;
        const char* prefix;
        bool (*read)();
    } cases[] = {
        {"OpNote", "isDisplayOpNote", &SettingController::txtOpponentNote, "OPPONENT NOTE : <color=#FBAF5E>",
         &SettingController::isDisplayOpNote},
        {"Vibration", "isVibration", &SettingController::txtVibration, "VIBRATION : <color=#FBAF5E>",
         &SettingController::isVibration},
        {"Sfx", "isSfxOn", &SettingController::txtSfx, "SOUND EFFECT : <color=#FBAF5E>",
         &SettingController::isSfxOn},
        {"Music", "isBgMusicOn", &SettingController::txtBGMusic, "BG MUSIC : <color=#FBAF5E>",
         &SettingController::isBgMusicOn},
    };
    SettingController& panel = openPanel();
    for (const auto& c : cases) {
        click(c.button);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(e->settings().getInt(c.key, -1), 0) << c.button;
        EXPECT_FALSE(c.read()) << c.button;
        EXPECT_EQ((panel.*c.label)->text(), std::string(c.prefix) + "OFF</color>") << c.button;

        click(c.button);
        EXPECT_EQ(e->settings().getInt(c.key, -1), 1) << c.button;
        EXPECT_TRUE(c.read()) << c.button;
        EXPECT_EQ((panel.*c.label)->text(), std::string(c.prefix) + "ON</color>") << c.button;
    }
}

TEST_F(StoredSettingsTest, TheDelayStepsByFiftyWithoutBounds) {
    SettingController& panel = openPanel();
    click("Plus");
    EXPECT_EQ(panel.txtDelayTime->text(), "50ms");
    click("Minus");
    // Two steps down from 50 pass zero, giving -50, so the delay may be negative.
    click("Minus");
    EXPECT_EQ(panel.txtDelayTime->text(), "-50ms");
    // Nine more steps of 50 take -50 to -500.
    for (int i = 0; i < 9; ++i) click("Minus");
    EXPECT_EQ(panel.txtDelayTime->text(), "-500ms");
    EXPECT_EQ(e->settings().getFloat("timeNoteDelay"), -500.0f);
    EXPECT_EQ(SettingController::timeNoteDelay(), -500.0f);
}

TEST_F(StoredSettingsTest, TheDelayLabelShowsTheStoredNumberAsPeopleWriteIt) {
    // The cases cover a fraction, a value that binary floats cannot hold exactly (0.1 must not
    // show extra digits), and negative zero, which must show no minus sign.
    const struct {
        float stored;
        const char* shown;
    } cases[] = {{50, "50ms"}, {-50, "-50ms"}, {12.5f, "12.5ms"}, {0.1f, "0.1ms"}, {-0.0f, "0ms"}, {1250, "1250ms"}};
    for (const auto& c : cases) {
        SettingController::timeNoteDelay(c.stored);
        EXPECT_EQ(openPanel().txtDelayTime->text(), c.shown) << c.stored;
    }
}

TEST_F(StoredSettingsTest, AStoredToggleIsOnOnlyAboveZero) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {3, true}, {-1, false}};
    for (const auto& c : cases) {
        // Written straight into the settings because the controller's setters take a bool and
        // could not store 3 or -1.
        e->settings().setInt("isSfxOn", c.stored);
        EXPECT_EQ(SettingController::isSfxOn(), c.on) << c.stored;
        EXPECT_EQ(openPanel().txtSfx->text(), std::string("SOUND EFFECT : <color=#FBAF5E>") +
                                                  (c.on ? "ON" : "OFF") + "</color>")
            << c.stored;
    }
}

TEST_F(StoredSettingsTest, SettingsSurviveARestart) {
    SettingController::isDisplayOpNote(false);
    SettingController::isBgMusicOn(false);
    SettingController::timeNoteDelay(-150);
    // The old engine must go first. Assigning the new one directly would build it while the old
    // one was still alive, and destroy the old one afterwards.
    e.reset();

    e = std::make_unique<eng::Engine>(config());
    EXPECT_FALSE(SettingController::isDisplayOpNote());
    EXPECT_FALSE(SettingController::isBgMusicOn());
    // This toggle was not set before the restart, so it still reads as its default, on.
    EXPECT_TRUE(SettingController::isVibration());
    EXPECT_EQ(SettingController::timeNoteDelay(), -150.0f);
}

TEST_F(StoredSettingsTest, VibrationSwitchesTheHaptics) {
    openPanel();
    click("Vibration");
    // A click reaches the haptics at once, unlike the static setter further down, which only
    // stores the value.
    EXPECT_FALSE(fakes.haptics->enabled());
    click("Vibration");
    EXPECT_TRUE(fakes.haptics->enabled());

    // At start the haptics follow the stored setting only once it is applied.
    SettingController::isVibration(false);
    EXPECT_TRUE(fakes.haptics->enabled());
    SettingController::ApplySetting();
    EXPECT_FALSE(fakes.haptics->enabled());
    SettingController::isVibration(true);
    SettingController::ApplySetting();
    EXPECT_TRUE(fakes.haptics->enabled());
}

TEST_F(StoredSettingsTest, SoundButtonsSwitchTheSoundServicesStoredVolumes) {
    eng::SceneObject* sound = e->createObject("Sound");
    auto* music = sound->add<eng::AudioChannel>();
    auto* service = sound->add<tap::AudioManager2>();
    // The buttons reach the sound service through Instance(), so the checks below mean something
    // only if this component is the one it returns.
    ASSERT_EQ(service, tap::AudioManager2::Instance());
    // Switching on restores a fixed volume per service, 0.5 for effects and 0.3 for music, rather
    // than full volume. Both start switched on, so the first click turns them off.
    const struct {
        const char* button;
        const char* key;
        float on;
    } cases[] = {{"Sfx", "SFX_VOLUME_KEY", 0.5f}, {"Music", "MUSIC_VOLUME_KEY", 0.3f}};
    openPanel();
    for (const auto& c : cases) {
        click(c.button);
        EXPECT_EQ(e->settings().getFloat(c.key, -1), 0.0f) << c.button;
        click(c.button);
        EXPECT_EQ(e->settings().getFloat(c.key, -1), c.on) << c.button;
    }
    // The loop left the music on again, so this click silences it. Here the channel's own volume
    // is checked, not the stored number.
    click("Music");
    EXPECT_EQ(music->volume(), 0.0f) << "the playing music follows at once";
    click("Music");
    EXPECT_EQ(music->volume(), 0.3f);
}

TEST_F(StoredSettingsTest, APanelWithoutLabelsStillChangesTheSettings) {
    // Added by code and not from the template, so the label references are unset. The handlers are
    // called directly because there are no buttons to click.
    SettingController* panel = e->createObject("Bare")->add<SettingController>();
    e->step();
    panel->OnDisPlayOpNoteClick();
    panel->OnAddDelayTime();
    EXPECT_FALSE(SettingController::isDisplayOpNote());
    EXPECT_EQ(SettingController::timeNoteDelay(), 50.0f);
}

} // namespace

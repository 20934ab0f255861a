/*
 * Builds small object trees from JSON and checks the components that make sounds when a button is
 * clicked or an object is enabled. A click or an enable reaches the component, which asks the
 * audio service for an effect by name or hands it a clip; the service then plays it on a pooled
 * channel. The service here is a recording subclass that still plays for real, so tests can
 * compare what was asked for with what is sounding. Haptics go to a fake that lists its pulses.
 */
#include "SoundFixture.h"

#include "core/AudioManager2.h"
#include "core/CoreComponents.h"
#include "core/SettingController.h"
#include "engine/Json.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"
#include "engine/UiSystem.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Asked = std::tuple<std::string, std::string, float>;

// The real service, also noting every effect asked for by name.
class RecordingAudio : public tap::AudioManager2 {
public:
    using AudioManager2::PlaySFX;
    // Overriding one overload hides the others of that name, which is why the using declaration
    // above brings them back. Only requests by name arrive here, and each is noted before it is
    // passed on, so one whose clip is missing is recorded as well.
    void PlaySFX(const std::string& name, const std::string& folder, float volume) override {
        asked.emplace_back(name, folder, volume);
        AudioManager2::PlaySFX(name, folder, volume);
    }
    std::vector<Asked> asked;
};

// A button at height `y` on the canvas, with the given extra component.
std::string button(const char* name, int y, const std::string& component) {
    // Buttons are 100 high and the tests place them 200 apart, at 100, 300 and so on, so they
    // never overlap and a click meets just one.
    return std::string(R"({"name": ")") + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [400, 100], "anchoredPosition": [100, )" + std::to_string(y) + R"(]},
        {"type": "Image"}, {"type": "Button"}, )" + component + "]}";
}

class SoundComponentsTest : public test::SoundFixture {
protected:
    SoundComponentsTest() {
        // The JSON trees name their components by type, so the types are registered before any
        // tree is built.
        tap::registerCoreComponents();
        fakes = platform::installFakeServices(engine);
        eng::SceneObject* o = engine.createObject("AudioManager");
        // The channel has to be on the object before the service, which applies the stored music
        // volume to it as soon as it wakes.
        music = o->add<eng::AudioChannel>();
        audio = o->add<RecordingAudio>();
    }

    // Builds `tree` and lets it start, as a scene's objects do before the first tap.
    eng::SceneObject* build(const std::string& tree) {
        eng::SceneObject* root = eng::Template("test/Sound", eng::Json::parse(tree)).instantiate(engine);
        engine.step();
        return root;
    }

    std::size_t effectsPlaying() const {
        std::size_t n = 0;
        // Counts channels that are sounding now; the pool also keeps channels whose effect has
        // ended.
        for (const auto& c : audio->audioSourcesSFX()) n += c->isPlaying() ? 1 : 0;
        return n;
    }

    platform::FakeServices fakes;
    RecordingAudio* audio = nullptr;
};

TEST_F(SoundComponentsTest, AButtonSoundPlaysTheEffectOfItsTypeOnEachClick) {
    build(R"({"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
          button("Plain", 100, R"({"type": "ButtonSound"})") + "," +
          button("Ok", 300, R"({"type": "ButtonSound", "buttonType": "se_bt_ok"})") + "," +
          button("Cancel", 500, R"({"type": "ButtonSound", "buttonType": "se_bt_cancel"})") + "," +
          button("Loud", 700, R"({"type": "ButtonSound", "buttonType": "loud"})") + "]}");
    // An unknown type is reported when the tree is built and the button keeps the default, so
    // "Loud" plays "se_bt" below.
    EXPECT_TRUE(engine.log().contains("buttonType of Menu/Loud in test/Sound is not one of se_bt, se_bt_ok, se_bt_cancel"));

    for (const char* path : {"Menu/Plain", "Menu/Ok", "Menu/Cancel", "Menu/Loud", "Menu/Ok"})
        ASSERT_TRUE(eng::uiClick(engine, path)) << path;
    // A volume of -1 leaves the choice to the service, which then uses the stored effects volume.
    EXPECT_EQ(audio->asked, (std::vector<Asked>{{"se_bt", "", -1.0f},
                                                {"se_bt_ok", "", -1.0f},
                                                {"se_bt_cancel", "", -1.0f},
                                                {"se_bt", "", -1.0f},
                                                {"se_bt_ok", "", -1.0f}}));
    // Five overlapping effects stay below the service's limit of six channels, so none has been
    // cut off to make room.
    EXPECT_EQ(effectsPlaying(), 5u);
    EXPECT_FALSE(engine.log().contains("Not found"));
}

TEST_F(SoundComponentsTest, AButtonControllerClicksAndPulsesOnlyWhileVibrationIsOn) {
    build(R"({"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
          button("Next", 300, R"({"type": "ButtonController"})") + "]}");
    const struct {
        bool vibration;
        std::vector<std::string> pulses;
    } cases[] = {{true, {"medium"}}, {false, {}}};
    for (const auto& c : cases) {
        tap::SettingController::isVibration(c.vibration);
        // Both records are emptied so that each case sees only its own click.
        fakes.haptics->clear();
        audio->asked.clear();
        ASSERT_TRUE(eng::uiClick(engine, "Menu/Next"));
        // The click sound does not depend on the vibration setting; only the pulse does.
        EXPECT_EQ(audio->asked, (std::vector<Asked>{{"clickText", "", -1.0f}})) << c.vibration;
        EXPECT_EQ(fakes.haptics->pulses(), c.pulses) << c.vibration;
    }
}

TEST_F(SoundComponentsTest, PlaySoundWhenEnabledStartsEveryClipOfItsListOnEachEnable) {
    // Four entries with three outcomes: the first two play, the third lacks the "res:" prefix and
    // is rejected while the tree is built, and the fourth is well formed but has no clip, which
    // shows only when it is played.
    eng::SceneObject* o = build(R"({"name": "Reward", "components": [{"type": "PlaySoundWhenEnabled",
        "listAudioClip": ["res:Audio/confirmMenu", "res:Audio/se_bt_ok", "Audio/se_bt", "res:Audio/absent"]}]})");
    EXPECT_TRUE(engine.log().contains("listAudioClip of Reward in test/Sound is not a list of \"res:\" clip references"));
    EXPECT_EQ(effectsPlaying(), 2u) << "both clips at once, each on its own channel";
    EXPECT_EQ(engine.log().count("Not found"), 1) << "the missing clip";

    engine.stepFor(0.5);
    EXPECT_EQ(effectsPlaying(), 0u);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(effectsPlaying(), 2u);
    EXPECT_EQ(audio->audioSourcesSFX().size(), 2u) << "the ended channels are used again";
    // The missing clip is looked up again on each enable, so the count goes from 1 to 2, while the
    // rejected entry is not tried at all.
    EXPECT_EQ(engine.log().count("Not found"), 2);
    EXPECT_TRUE(audio->asked.empty()) << "clips are played as clips, not by name";
}

TEST_F(SoundComponentsTest, PlayWhenEnabledRestartsItsParticlesAndPlaysItsEffectOnEachEnable) {
    // The particles do not start by themselves here, so finding them playing proves that
    // PlayWhenEnabled started them. At 0.1 s without looping they are over well within the half
    // second stepped below.
    eng::SceneObject* burst = build(R"({"name": "Burst", "components": [
        {"type": "ParticleSystem", "playOnEnable": false, "looping": false, "duration": 0.1},
        {"type": "PlayWhenEnabled", "soundFx": "confirmMenu"}]})");
    auto* particles = burst->get<eng::ParticleSystem>();
    EXPECT_TRUE(particles->playing());
    EXPECT_EQ(audio->asked, (std::vector<Asked>{{"confirmMenu", "", -1.0f}}));

    engine.stepFor(0.5);
    EXPECT_FALSE(particles->playing());
    burst->setActive(false);
    burst->setActive(true);
    EXPECT_TRUE(particles->playing());
    EXPECT_EQ(audio->asked.size(), 2u);
    // Two effects were asked for but only one sounds, because the first ended during that half
    // second.
    EXPECT_EQ(effectsPlaying(), 1u);
}

// Each half works without the other: no effect name means no request, and an object without
// particles still plays its effect.
TEST_F(SoundComponentsTest, PlayWhenEnabledWithoutAnEffectOrParticlesDoesWhatItHas) {
    eng::SceneObject* quiet = build(R"({"name": "Quiet", "components": [
        {"type": "ParticleSystem", "playOnEnable": false}, {"type": "PlayWhenEnabled"}]})");
    EXPECT_TRUE(quiet->get<eng::ParticleSystem>()->playing());
    build(R"({"name": "Bare", "components": [{"type": "PlayWhenEnabled", "soundFx": "se_bt"}]})");
    EXPECT_EQ(audio->asked, (std::vector<Asked>{{"se_bt", "", -1.0f}}));
}

} // namespace

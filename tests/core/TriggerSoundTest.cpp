/*
 * Checks that a sound trigger plays its clips through the audio manager's effects channels. A
 * recording backend replaces the engine's audio output and notes the name and volume of each
 * one-shot, in order. The fixture installs that backend first, then stores the effects volume,
 * then creates the manager, so both are in place when the manager appears.
 */
#include "core/AudioManager2.h"
#include "core/CoreComponents.h"
#include "core/PlaySoundTrigger.h"
#include "engine/AudioChannel.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/VirtualAudioBackend.h"

#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Started = std::pair<std::string, float>;

// The headless backend, noting each one-shot it starts with its volume.
class RecordingBackend : public eng::VirtualAudioBackend {
public:
    Voice playOnce(std::shared_ptr<const eng::AudioClip> clip, float volume, float pitch) override {
        // Noted before the call below, because std::move may leave `clip` null and its name could
        // no longer be read.
        started.emplace_back(clip->name(), volume);
        return VirtualAudioBackend::playOnce(std::move(clip), volume, pitch);
    }
    std::vector<Started> started;
};

class TriggerSoundTest : public ::testing::Test {
protected:
    TriggerSoundTest() {
        tap::registerCoreComponents();
        auto recording = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before ownership moves to the engine. It does not own the
        // backend and is valid only while the engine keeps it.
        backend = recording.get();
        eng::installAudio(engine, std::move(recording));
        // This is the 0.8 that the tests expect next to each clip name.
        engine.settings().setFloat("SFX_VOLUME_KEY", 0.8f);
        eng::SceneObject* o = engine.createObject("AudioManager");
        o->add<eng::AudioChannel>();
        audio = o->add<tap::AudioManager2>();
    }

    // `clips` is a JSON array of resource paths. The step lets the object start, so a sound played
    // on start would already show in the backend's list.
    tap::PlaySoundTrigger* build(const std::string& clips) {
        eng::SceneObject* root = eng::Template("test/Sound", eng::Json::parse(
            R"({"name": "Reward", "components": [{"type": "PlaySoundTrigger", "listAudioClip": )" + clips + "}]}"))
                                     .instantiate(engine);
        engine.step();
        return root->get<tap::PlaySoundTrigger>();
    }

    // Differs from the number of channels when some exist but are idle, so the tests can compare
    // the two.
    std::size_t channelsPlaying() const {
        std::size_t n = 0;
        for (const auto& c : audio->audioSourcesSFX()) n += c->isPlaying() ? 1 : 0;
        return n;
    }

    eng::Engine engine{test::headless()};
    RecordingBackend* backend = nullptr;
    tap::AudioManager2* audio = nullptr;
};

TEST_F(TriggerSoundTest, PlaysEachClipOnItsOwnEffectsChannelAtTheStoredEffectsVolume) {
    tap::PlaySoundTrigger* trigger = build(R"(["res:Audio/confirmMenu", "res:Audio/se_bt_ok", "res:Audio/se_bt"])");
    EXPECT_TRUE(backend->started.empty()) << "nothing plays before the trigger";

    trigger->Trigger();
    // No step runs after Trigger(), so the clips start within the call, in list order. A clip is
    // named by the last part of its path: "res:Audio/se_bt" is "se_bt".
    EXPECT_EQ(backend->started, (std::vector<Started>{{"confirmMenu", 0.8f},
                                                       {"se_bt_ok", 0.8f},
                                                       {"se_bt", 0.8f}}));
    // Three channels with three playing means that no clip took over a channel from another.
    EXPECT_EQ(audio->audioSourcesSFX().size(), 3u);
    EXPECT_EQ(channelsPlaying(), 3u);
}

TEST_F(TriggerSoundTest, AClipThatDidNotLoadIsReportedAndTheOthersStillPlay) {
    // The missing clip comes first, so "se_bt" is heard only if the trigger goes on past it.
    tap::PlaySoundTrigger* trigger = build(R"(["res:Audio/absent", "res:Audio/se_bt"])");
    trigger->Trigger();
    EXPECT_EQ(backend->started, (std::vector<Started>{{"se_bt", 0.8f}}));
    // Counts over the whole log, loading and triggering together, so the failure is reported once
    // and not again when the trigger fires.
    EXPECT_EQ(engine.log().count("Not found"), 1);
}

} // namespace

/*
 * Checks the audio service itself: stored volumes, the pools of effect and voice channels, muting,
 * and playing, looping and stopping music. Volumes and the loop flag live in the engine's
 * settings, and changing a volume writes the setting and updates the channels together, so tests
 * look at both. Effects and voices take channels from two pools that grow up to a limit and then
 * reuse the oldest channel. Music uses the single channel on the service's own object and is
 * ignored, with a log line, when there is none.
 */
#include "SoundFixture.h"

#include "core/AudioManager2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::AudioManager2;

class SoundServiceTest : public test::SoundFixture {
protected:
    // The effects pool, as channels.
    std::vector<eng::AudioChannel*> effects(const AudioManager2& audio) const {
        std::vector<eng::AudioChannel*> out;
        // These pointers do not own the channels; they serve to recognise the same channel again
        // after further sounds.
        for (const auto& c : audio.audioSourcesSFX()) out.push_back(c.get());
        return out;
    }
};

TEST_F(SoundServiceTest, FirstWakeStoresTheDefaultVolumesAndAppliesThem) {
    AudioManager2& audio = service();
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.3f);
    EXPECT_FLOAT_EQ(stored("SFX_VOLUME_KEY"), 0.5f);
    EXPECT_FLOAT_EQ(stored("VOICES_VOLUME_KEY"), 0.5f);
    // Only the three volumes are written on the first wake. The loop flag stays absent, and an
    // absent flag counts as on.
    EXPECT_FALSE(engine.settings().has("ALL_SOUND_KEY"));
    EXPECT_FALSE(engine.settings().has("BGM_ISLOOP_KEY"));
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);

    audio.PlaySFX("clickText", "", -1);
    audio.PlayVoiceClip("intro1");
    EXPECT_FLOAT_EQ(audio.audioSourcesSFX().at(0)->volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.audioSourcesVoices().at(0)->volume(), 0.5f);
}

TEST_F(SoundServiceTest, WakeKeepsAndAppliesTheVolumesStoredEarlier) {
    engine.settings().setFloat("MUSIC_VOLUME_KEY", 0.8f);
    engine.settings().setFloat("SFX_VOLUME_KEY", 0.2f);
    engine.settings().setFloat("VOICES_VOLUME_KEY", 0.4f);
    AudioManager2& audio = service();
    // Defaults are stored only where nothing was stored before; otherwise each start would discard
    // the player's choice.
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.8f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);

    audio.PlaySFX("clickText", "", -1);
    audio.PlayVoiceClip("intro1");
    EXPECT_FLOAT_EQ(audio.audioSourcesSFX().at(0)->volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.audioSourcesVoices().at(0)->volume(), 0.4f);
}

TEST_F(SoundServiceTest, ASecondServiceRemovesItselfAndLeavesTheFirstInCharge) {
    AudioManager2& first = service();
    // Written straight to the settings as a marker, so that a second service storing or applying
    // anything would show.
    engine.settings().setFloat("MUSIC_VOLUME_KEY", 0.9f);
    eng::SceneObject* other = engine.createObject("Other");
    auto* otherMusic = other->add<eng::AudioChannel>();
    other->add<AudioManager2>();
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.9f) << "the duplicate does not touch the stored volumes";
    // Still the channel's own initial volume: the second service has not applied the stored 0.9 to
    // it.
    EXPECT_FLOAT_EQ(otherMusic->volume(), 1.0f);
    engine.step();
    EXPECT_EQ(AudioManager2::Instance(), &first);
    EXPECT_EQ(other->get<AudioManager2>(), nullptr);
}

struct EffectVolumeCase {
    const char* what;
    float storedEffects;
    float asked;
    float expected;  // -1: nothing plays
};

// Two rules apply in order. A stored volume of 0 means effects are off and beats any volume asked
// for; otherwise a volume above 0 is used as given, and 0 or less takes the stored one.
TEST_F(SoundServiceTest, AnEffectPlaysAtItsOwnVolumeOrTheStoredOneAndNotAtAllWhileEffectsAreOff) {
    const EffectVolumeCase cases[] = {
        {"-1 takes the stored volume", 0.5f, -1, 0.5f},
        {"0 takes the stored volume", 0.7f, 0, 0.7f},
        {"a positive volume is used as given", 0.5f, 0.1f, 0.1f},
        {"also above the stored one", 0.2f, 0.9f, 0.9f},
        {"effects off silence an effect asked for at 0.1", 0, 0.1f, -1},
        {"effects off silence an effect at the stored volume", 0, -1, -1},
    };
    AudioManager2& audio = service();
    for (const auto& c : cases) {
        audio.ChangeSFXVolume(c.storedEffects);
        audio.PlaySFX("missnote1", "", c.asked);
        const std::vector<eng::AudioChannel*> pool = effects(audio);
        ASSERT_LE(pool.size(), 1u) << c.what;
        if (c.expected < 0) {
            // Either outcome is accepted, because a channel made by an earlier case stays in the
            // pool and is merely idle.
            EXPECT_TRUE(pool.empty() || !pool[0]->isPlaying()) << c.what;
        } else {
            ASSERT_EQ(pool.size(), 1u) << c.what;
            EXPECT_TRUE(pool[0]->isPlaying()) << c.what;
            EXPECT_FLOAT_EQ(pool[0]->volume(), c.expected) << c.what;
        }
        // Lets the effect end, so the next case reuses its channel and the pool never holds more
        // than one.
        engine.stepFor(0.2);
    }
}

TEST_F(SoundServiceTest, EffectsSwitchedOffAlsoSilenceClipsPlayedDirectly) {
    AudioManager2& audio = service();
    // Loads the clip directly, so the overload that takes a clip is tested without a lookup by
    // name.
    auto clip = engine.services().get<eng::AudioSystem>()->loader().loadContentNow("Audio/se_bt");
    ASSERT_NE(clip, nullptr);
    audio.EffectOn(false);
    audio.PlaySFX(clip, "");
    // Effects are checked before a channel is taken, so not even an idle one is created.
    EXPECT_TRUE(audio.audioSourcesSFX().empty());

    audio.EffectOn(true);
    // The clip is already loaded, so the folder has no influence on what plays.
    audio.PlaySFX(clip, "ignored/");
    ASSERT_EQ(audio.audioSourcesSFX().size(), 1u);
    EXPECT_TRUE(audio.audioSourcesSFX()[0]->isPlaying());
    EXPECT_FLOAT_EQ(audio.audioSourcesSFX()[0]->volume(), 0.5f);
}

TEST_F(SoundServiceTest, TheSeventhOverlappingEffectReusesTheOldestChannelAndTheEighthTheNextOldest) {
    AudioManager2& audio = service();
    // Six long effects, told apart by their volumes.
    for (int i = 1; i <= 6; ++i) audio.PlaySFX("gameOverEnd", "", 0.1f * i);
    // Kept in order of creation, which is also the order of age here, so created[0] holds the
    // oldest sound.
    const std::vector<eng::AudioChannel*> created = effects(audio);
    ASSERT_EQ(created.size(), 6u);
    for (eng::AudioChannel* c : created) EXPECT_TRUE(c->isPlaying());

    audio.PlaySFX("clickText", "", 0.7f);
    ASSERT_EQ(effects(audio).size(), 6u) << "no seventh channel";
    EXPECT_FLOAT_EQ(created[0]->volume(), 0.7f);
    EXPECT_FLOAT_EQ(created[1]->volume(), 0.2f);

    // All six still play: the eighth cuts the next oldest sound, not the one just started.
    audio.PlaySFX("clickText", "", 0.8f);
    ASSERT_EQ(effects(audio).size(), 6u);
    EXPECT_FLOAT_EQ(created[0]->volume(), 0.7f);
    EXPECT_FLOAT_EQ(created[1]->volume(), 0.8f);
    EXPECT_FLOAT_EQ(created[2]->volume(), 0.3f);

    // The long effects those channels held were stopped: only the short ticks were left on them.
    engine.stepFor(0.1);
    EXPECT_FALSE(created[0]->isPlaying());
    EXPECT_FALSE(created[1]->isPlaying());
    for (std::size_t i = 2; i < created.size(); ++i) EXPECT_TRUE(created[i]->isPlaying()) << i;

    // A free channel is taken before any is stopped.
    audio.PlaySFX("clickText", "", 0.9f);
    // Channel 2 now holds the oldest sound still playing, but channel 0 has gone idle and is
    // preferred, so nothing is cut.
    EXPECT_FLOAT_EQ(created[0]->volume(), 0.9f);
    EXPECT_FLOAT_EQ(created[2]->volume(), 0.3f);
}

TEST_F(SoundServiceTest, EffectsThatEndedLeaveTheirChannelsForReuse) {
    AudioManager2& audio = service();
    audio.PlaySFX("clickText", "", -1);
    audio.PlaySFX("clickText", "", -1);
    ASSERT_EQ(audio.audioSourcesSFX().size(), 2u);
    // Long enough for both short effects to end; without it the next two would need channels of
    // their own and the pool would hold four.
    engine.stepFor(0.1);
    audio.PlaySFX("se_bt", "", -1);
    audio.PlaySFX("se_bt", "", -1);
    EXPECT_EQ(audio.audioSourcesSFX().size(), 2u);
}

TEST_F(SoundServiceTest, AVoiceLimitOfTwoCapsOnlyTheVoicePool) {
    AudioManager2& audio = service();
    audio.SetAudioSourceVoiceMax(2);
    for (int i = 1; i <= 4; ++i) audio.PlayVoiceClip("intro" + std::to_string(i));
    EXPECT_EQ(audio.audioSourcesVoices().size(), 2u);

    // Seven effects against the default limit of six: the voice limit of two has not spread to
    // this pool.
    for (int i = 0; i < 7; ++i) audio.PlaySFX("gameOverEnd", "", -1);
    EXPECT_EQ(audio.audioSourcesSFX().size(), 6u);
}

TEST_F(SoundServiceTest, LoweringALimitKeepsTheChannelsAlreadyMade) {
    AudioManager2& audio = service();
    for (int i = 0; i < 4; ++i) audio.PlaySFX("gameOverEnd", "", -1);
    eng::AudioChannel* oldest = audio.audioSourcesSFX()[0].get();
    audio.SetAudioSourceSFXMax(2);
    audio.PlaySFX("gameOverEnd", "", 0.9f);
    // The limit is checked only when a channel would be added. With four already made and a limit
    // of two none is removed, and a new effect takes over the oldest.
    ASSERT_EQ(audio.audioSourcesSFX().size(), 4u);
    EXPECT_FLOAT_EQ(oldest->volume(), 0.9f);
}

TEST_F(SoundServiceTest, MissingClipsAreLoggedAndPlayNothing) {
    AudioManager2& audio = service();
    music->setClip(song("Intro"));
    music->play();

    audio.PlaySFX("no_such_effect", "", -1);
    audio.PlayVoiceClip("no_such_voice");
    audio.PlaySFX(nullptr, "");
    // One line each for the missing effect, the missing voice and the null clip.
    EXPECT_EQ(engine.log().count("Not found"), 3);
    EXPECT_TRUE(audio.audioSourcesSFX().empty());
    EXPECT_TRUE(audio.audioSourcesVoices().empty());

    audio.PlayBGMusic("no_such_song");
    EXPECT_TRUE(engine.log().contains("Not found BGMusic: no_such_song"));
    // A failed lookup leaves the current music playing; it is not stopped before the new clip is
    // known to exist.
    EXPECT_EQ(music->clip()->name(), "Intro");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundServiceTest, AnEffectInAnotherFolderIsLookedUpThere) {
    AudioManager2& audio = service();
    // The name exists in the default folder, so only the other folder can make this lookup fail.
    audio.PlaySFX("clickText", "Elsewhere/", -1);
    EXPECT_TRUE(engine.log().contains("Not found"));
    EXPECT_TRUE(audio.audioSourcesSFX().empty());
}

TEST_F(SoundServiceTest, UnmutingRestoresTheVolumesFromBeforeMuting) {
    AudioManager2& audio = service();
    audio.ChangeBGMusicVolume(0.8f);
    audio.ChangeSFXVolume(0.2f);
    audio.ChangeVoiceVolume(0.4f);
    audio.PlaySFX("clickText", "", -1);
    audio.PlayVoiceClip("intro1");
    EXPECT_FALSE(audio.IsMute());

    audio.Mute(true);
    // The repeated call is the point: a second mute must not save the zeros of the first as the
    // volumes to restore.
    audio.Mute(true);
    EXPECT_TRUE(audio.IsMute());
    // Muting writes zeros to the settings as well, so the earlier volumes have to be remembered
    // apart from these three keys.
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0);
    EXPECT_FLOAT_EQ(music->volume(), 0);
    // Channels that already exist are changed too, not only those that start a sound later.
    EXPECT_FLOAT_EQ(audio.audioSourcesSFX()[0]->volume(), 0);
    EXPECT_FLOAT_EQ(audio.audioSourcesVoices()[0]->volume(), 0);

    audio.Mute(false);
    EXPECT_FALSE(audio.IsMute());
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.8f);
    EXPECT_FLOAT_EQ(stored("SFX_VOLUME_KEY"), 0.2f);
    EXPECT_FLOAT_EQ(stored("VOICES_VOLUME_KEY"), 0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.audioSourcesSFX()[0]->volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.audioSourcesVoices()[0]->volume(), 0.4f);
}

TEST_F(SoundServiceTest, IsMuteNeedsAllThreeVolumesAtZero) {
    AudioManager2& audio = service();
    // The master volume sets all three at once, which makes it the short way to a mute state; a
    // single voice volume of 0.1 then ends it.
    audio.ChangeMasterVolume(0);
    EXPECT_TRUE(audio.IsMute());
    audio.ChangeVoiceVolume(0.1f);
    EXPECT_FALSE(audio.IsMute());
}

TEST_F(SoundServiceTest, TheSettingsSwitchesSetTheDefaultVolumesOrZero) {
    AudioManager2& audio = service();
    audio.ChangeBGMusicVolume(0.9f);
    audio.ChangeSFXVolume(0.9f);
    // Unlike muting, these switches remember nothing: off stores 0 and on stores the default
    // again.
    audio.MusicOn(false);
    audio.EffectOn(false);
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0);
    EXPECT_FLOAT_EQ(stored("SFX_VOLUME_KEY"), 0);
    EXPECT_FLOAT_EQ(music->volume(), 0);

    audio.MusicOn(true);
    audio.EffectOn(true);
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.3f) << "back to the default, not the earlier 0.9";
    EXPECT_FLOAT_EQ(stored("SFX_VOLUME_KEY"), 0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
}

TEST_F(SoundServiceTest, TheLoopFlagIsOnOnlyWhenStoredAsExactlyOneOrMissing) {
    const struct {
        const char* what;
        float value;  // < 0: nothing stored
        bool on;
    } cases[] = {
        {"missing", -1, true}, {"1", 1, true}, {"0", 0, false}, {"0.5", 0.5f, false}, {"2", 2, false},
    };
    AudioManager2& audio = service();
    for (const auto& c : cases) {
        // Cleared for each case, so that the missing one really finds nothing and the others start
        // without a leftover.
        engine.settings().remove("BGM_ISLOOP_KEY");
        if (c.value >= 0) engine.settings().setFloat("BGM_ISLOOP_KEY", c.value);
        // The comparison is with exactly 1, so neither 0.5 nor 2 counts as on, although both are
        // nonzero.
        EXPECT_EQ(audio.bgmISLOOP(), c.on) << c.what;
    }
}

TEST_F(SoundServiceTest, SetBGMLoopStoresTheFlagAndLoopsTheMusic) {
    AudioManager2& audio = service();
    audio.SetBGMLoop(false);
    EXPECT_FLOAT_EQ(stored("BGM_ISLOOP_KEY"), 0);
    EXPECT_FALSE(music->loop());
    audio.SetBGMLoop(true);
    // Stored as the number 1, the one value that is read back as on.
    EXPECT_FLOAT_EQ(stored("BGM_ISLOOP_KEY"), 1);
    EXPECT_TRUE(music->loop());
}

TEST_F(SoundServiceTest, PlayingMusicWithoutFadeStartsItAtTheStoredVolumeAndLoopFlag) {
    AudioManager2& audio = service();
    audio.SetBGMLoop(false);
    audio.ChangeBGMusicVolume(0.6f);
    auto intro = song("Intro");
    audio.PlayBGMusic(intro, false);
    EXPECT_EQ(music->clip(), intro);
    EXPECT_EQ(audio.GetBgmClip(), intro);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FALSE(music->loop());

    audio.PauseBGM();
    EXPECT_FALSE(music->isPlaying());
    // A paused clip counts as not playing, so asking for the same clip starts it and is not
    // skipped as a repeat.
    audio.PlayBGMusic(intro, false);
    EXPECT_TRUE(music->isPlaying()) << "a paused clip is asked for again";
    audio.StopBGM();
    EXPECT_FALSE(music->isPlaying());
    // Stopping also rewinds to the start of the clip.
    EXPECT_DOUBLE_EQ(music->time(), 0);
}

TEST_F(SoundServiceTest, LoopRangesWithStartNotBeforeEndOrBelowZeroAreRefused) {
    const struct {
        float start, end;
        const char* error;
    } cases[] = {
        {5, 5, "Loop end time must be bigger than loop start time"},
        {6, 2, "Loop end time must be bigger than loop start time"},
        {-1, 2, "Loop time must be bigger than 0"},
    };
    AudioManager2& audio = service();
    audio.PlayBGMusic(song("Intro"), false);
    engine.stepFor(1);
    for (const auto& c : cases) {
        // The first two cases share a message, so each compares with the count before its own
        // call.
        const int before = engine.log().count(c.error);
        audio.SetBGMLoop(true, c.start, c.end);
        EXPECT_EQ(engine.log().count(c.error), before + 1) << c.start << ".." << c.end;
    }
    engine.step();
    // One second plus a single frame: no refused range has moved the position to its start.
    EXPECT_NEAR(music->time(), 1 + 1.0 / 60, 1e-9) << "the music went on untouched";
    // The range is checked before anything is stored, so a refused call does not leave a loop flag
    // behind.
    EXPECT_FALSE(engine.settings().has("BGM_ISLOOP_KEY"));
}

TEST_F(SoundServiceTest, ALoopRangePastTheClipIsReportedAndStillPlayedFromItsStart) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(song("Intro", 4), false);
    audio.SetBGMLoop(false, 2, 6);
    EXPECT_TRUE(engine.log().contains("Loop time must be bigger than audio clip length"));
    // The end at 6 s lies past the 4 s clip, which is only reported; the music still jumps to the
    // start of the range.
    EXPECT_DOUBLE_EQ(music->time(), 2);
    EXPECT_FLOAT_EQ(stored("BGM_ISLOOP_KEY"), 0);

    // Once the range's length has passed, a range that does not loop ends the music.
    engine.stepFor(4.1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip(), nullptr);
}

TEST_F(SoundServiceTest, AServiceMadeOnDemandHasNoMusicButStillPlaysEffects) {
    // No object with the service exists yet, so asking for the instance creates one, on an object
    // without a music channel.
    AudioManager2* audio = AudioManager2::Instance();
    ASSERT_NE(audio, nullptr);
    const std::string line = "AudioManager2 on 'AudioManager2' has no music channel; the music call is ignored";
    EXPECT_EQ(engine.log().count(line), 1) << "the wake's music volume";

    audio->PlayBGMusic(song("Intro"), true);
    audio->PlayBGMusic("confirmMenu");
    audio->StopBGM();
    audio->PauseBGM();
    audio->SetBGMLoop(true);
    audio->SetBGMLoop(true, 1, 2);
    EXPECT_EQ(audio->GetBgmClip(), nullptr);
    audio->ChangeBGMusicVolume(0.7f);
    // The volume is stored even without a channel to apply it to, so it is not lost when the music
    // call is ignored.
    EXPECT_FLOAT_EQ(stored("MUSIC_VOLUME_KEY"), 0.7f);
    // One line from the wake and one for each of the eight calls since then, GetBgmClip included.
    EXPECT_EQ(engine.log().count(line), 9);

    audio->PlaySFX("clickText", "", -1);
    ASSERT_EQ(audio->audioSourcesSFX().size(), 1u);
    EXPECT_TRUE(audio->audioSourcesSFX()[0]->isPlaying());
    // Asked again now that an effects channel exists, since a search for just any channel could
    // pick that one up by mistake.
    audio->PlayBGMusic(song("Intro"), false);
    EXPECT_EQ(audio->GetBgmClip(), nullptr) << "an effects channel never becomes the music channel";
    // Runs half a second further, so anything the ignored calls had left pending, such as the
    // requested fade, would come up here.
    engine.step(30);
}

} // namespace

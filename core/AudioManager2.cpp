/*
 * Plays music on one channel found on its own object and one-shot sounds on pooled channels, while
 * the volumes and the loop flag live in the engine's settings and are read afresh when needed. The
 * volume changers store the new value first and then push it to the channels. A music request
 * either switches the clip at once or starts a cross-fade routine. Effects and voices each have a
 * pool, which reuses an idle channel, adds one, or cuts off the oldest sound once the limit is
 * reached.
 */
#include "core/AudioManager2.h"

#include <algorithm>

#include "core/AudioConstants.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace tap {
namespace {

// Length of each half of a cross-fade, so going from one clip to another takes about 0.6 seconds.
constexpr double kFadeSeconds = 0.3;

} // namespace

void AudioManager2::onWake() {
    SingletonComponent::onWake();
    // A duplicate is on its way out and must not touch the stored volumes.
    if (destroyQueued()) return;
    // The channel has to be found before the volumes are applied, because ChangeBGMusicVolume
    // writes to it through music(). Feeding each stored volume back through its changer also
    // stores the default when there was no value yet.
    bgmSource_ = get<eng::AudioChannel>();
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
}

float AudioManager2::musicVolume() const {
    return engine().settings().getFloat(AudioConstants::MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VALUE);
}
void AudioManager2::musicVolume(float v) { engine().settings().setFloat(AudioConstants::MUSIC_VOLUME_KEY, v); }
float AudioManager2::sfxVolume() const {
    return engine().settings().getFloat(AudioConstants::SFX_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::sfxVolume(float v) { engine().settings().setFloat(AudioConstants::SFX_VOLUME_KEY, v); }
float AudioManager2::voiceVolume() const {
    return engine().settings().getFloat(AudioConstants::VOICES_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::voiceVolume(float v) { engine().settings().setFloat(AudioConstants::VOICES_VOLUME_KEY, v); }
float AudioManager2::AllSoundValue() const { return engine().settings().getFloat(AudioConstants::ALL_SOUND_KEY, 1); }
void AudioManager2::AllSoundValue(float v) { engine().settings().setFloat(AudioConstants::ALL_SOUND_KEY, v); }
// The flag is stored as a number, 1 for on and 0 for off, and looping is on when nothing has been
// stored.
bool AudioManager2::bgmISLOOP() const { return engine().settings().getFloat(AudioConstants::BGM_ISLOOP_KEY, 1) == 1; }
void AudioManager2::bgmISLOOP(bool on) { engine().settings().setFloat(AudioConstants::BGM_ISLOOP_KEY, on ? 1 : 0); }

eng::AudioChannel* AudioManager2::music() {
    if (eng::AudioChannel* channel = bgmSource_.get()) return channel;
    eng::Log::warning("AudioManager2 on '{}' has no music channel; the music call is ignored", object().name());
    return nullptr;
}

void AudioManager2::StopBGM() {
    if (eng::AudioChannel* m = music()) m->stop();
}

void AudioManager2::PauseBGM() {
    if (eng::AudioChannel* m = music()) m->pause();
}

void AudioManager2::Mute(bool on) {
    if (on) {
        // Muting twice must not overwrite the player's volumes with the zeros.
        if (!volumesBeforeMute_) volumesBeforeMute_ = {{musicVolume(), sfxVolume(), voiceVolume()}};
        ChangeBGMusicVolume(0);
        ChangeSFXVolume(0);
        ChangeVoiceVolume(0);
        return;
    }
    // With volumes of 0.3, 0.5 and 0.5, Mute(true) remembers these three and stores zeros, and
    // Mute(false) puts them back. Without a mute before it, the current volumes are simply written
    // again.
    const std::array<float, 3> restore = volumesBeforeMute_.value_or(std::array{musicVolume(), sfxVolume(), voiceVolume()});
    volumesBeforeMute_.reset();
    ChangeBGMusicVolume(restore[0]);
    ChangeSFXVolume(restore[1]);
    ChangeVoiceVolume(restore[2]);
}

// Switching on goes to the default level, not to the level the player had before switching off.
void AudioManager2::MusicOn(bool on) { ChangeBGMusicVolume(on ? DEFAULT_MUSIC_VALUE : 0); }

void AudioManager2::EffectOn(bool on) { ChangeSFXVolume(on ? DEFAULT_VOLUME_VALUE : 0); }

void AudioManager2::PlaySFX(const std::string& name, const std::string& folder, float volume) {
    const Clip clip = LoadClip(AudioCategory::SFX, name, folder);
    if (!clip) {
        eng::Log::info("Not found");
        return;
    }
    // Effects switched off silence every effect, those asked for at a volume of their own too.
    if (sfxVolume() <= 0) return;
    eng::AudioChannel* channel = GetAudioSourceSFX();
    // A volume of zero or less, such as the -1 the button components pass, means the stored
    // effects volume.
    channel->setVolume(volume > 0 ? volume : sfxVolume());
    channel->playOneShot(clip);
}

void AudioManager2::PlaySFX(Clip clip, const std::string& /*folder*/) {
    if (!clip) {
        eng::Log::info("Not found");
        return;
    }
    if (sfxVolume() <= 0) return;
    eng::AudioChannel* channel = GetAudioSourceSFX();
    channel->setVolume(sfxVolume());
    channel->playOneShot(std::move(clip));
}

void AudioManager2::PlayBGMusic(const std::string& name) {
    Clip clip = LoadClip(AudioCategory::Background, name, "");
    if (!clip) {
        eng::Log::info("Not found BGMusic: " + name);
        return;
    }
    PlayBGMusic(std::move(clip), true);
}

// Finished fades are dropped here on each query, which keeps the list from growing with every
// music change.
bool AudioManager2::fadeRunning() {
    std::erase_if(fades_, [](const eng::RoutineHandle& h) { return !h.running(); });
    return !fades_.empty();
}

void AudioManager2::PlayBGMusic(Clip to, bool fade) {
    eng::AudioChannel* m = music();
    if (!m) return;
    // While a fade runs the channel may still hold the clip being faded out.
    const Clip& heading = fadeRunning() ? requestedBgm_ : m->clip();
    // While A fades out in favour of B the channel still holds A, but requestedBgm_ is already B,
    // so asking for B again does nothing. The comparison has to come before the assignment below,
    // since heading may refer to requestedBgm_ itself.
    if (heading == to && m->isPlaying()) return;
    requestedBgm_ = to;
    if (fade) {
        fades_.push_back(startRoutine(FadeToClip(std::move(to))));
        return;
    }
    m->setClip(std::move(to));
    m->play();
    m->setVolume(musicVolume() * bgmVolumeFactor_);
    m->setLoop(bgmISLOOP());
}

// The channel is read through its handle after every frame: it may be gone by then.
eng::Routine AudioManager2::FadeToClip(Clip to) {
    if (!bgmSource_) co_return;
    if (bgmSource_->clip()) {
        // Unscaled time keeps the fade at the same pace when game time is slowed or stopped. With
        // 0.15 seconds remaining the factor is 0.5, so a music volume of 0.3 sounds at 0.15. The
        // stored volume is read every frame, so a change made during the fade takes effect.
        for (double remaining = kFadeSeconds; remaining > 0; remaining -= engine().time().unscaledDt()) {
            bgmSource_->setVolume(static_cast<float>(remaining / kFadeSeconds) * musicVolume() * bgmVolumeFactor_);
            co_await eng::nextFrame();
            if (!bgmSource_) co_return;
        }
    }
    bgmSource_->setClip(to);
    // A null clip is a request for silence: the old music has been faded out, and the channel
    // stops with nothing to fade in.
    if (!to) {
        bgmSource_->stop();
        co_return;
    }
    if (!bgmSource_->isPlaying()) bgmSource_->play();
    for (double elapsed = 0; elapsed < kFadeSeconds; elapsed += engine().time().unscaledDt()) {
        bgmSource_->setVolume(static_cast<float>(elapsed / kFadeSeconds) * musicVolume() * bgmVolumeFactor_);
        co_await eng::nextFrame();
        if (!bgmSource_) co_return;
    }
    // The loop above leaves off before its factor reaches 1, so the exact target volume is set
    // once more here.
    bgmSource_->setVolume(musicVolume() * bgmVolumeFactor_);
    bgmSource_->setLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop) {
    bgmISLOOP(isLoop);
    if (eng::AudioChannel* m = music()) m->setLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop, float loopStart, float loopEnd) {
    if (loopStart >= loopEnd) {
        eng::Log::error("Loop end time must be bigger than loop start time");
        return;
    }
    if (loopStart < 0 || loopEnd < 0) {
        eng::Log::error("Loop time must be bigger than 0");
        return;
    }
    eng::AudioChannel* m = music();
    if (!m) return;
    if (const Clip& clip = m->clip(); clip && m->isPlaying() && (clip->length() < loopStart || loopEnd > clip->length()))
        eng::Log::error("Loop time must be bigger than audio clip length");
    // An earlier range routine must end first, or two of them would move the same channel's
    // position.
    stopRoutine(loopRoutine_);
    loopRoutine_ = startRoutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
}

// Plays one pass of the range: jumps to loopStart, waits for the length of the range, then decides
// whether to go round again. A range from 10 to 25 waits 15 seconds.
eng::Routine AudioManager2::SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd) {
    if (!bgmSource_ || !bgmSource_->isPlaying()) co_return;
    if (loopStart == 0 && loopEnd == 0) {
        bgmSource_->setTime(0);
        bgmSource_->setLoop(bgmISLOOP());
        bgmSource_->play();
        co_return;
    }
    bgmISLOOP(isLoop);
    bgmSource_->setTime(loopStart);
    co_await eng::seconds(loopEnd - loopStart);
    if (!bgmSource_) co_return;
    // The range has been played through by now; the engine has no scheduled end to ask for.
    if (bgmISLOOP()) {
        // The loop flag is read after the wait, so SetBGMLoop(false) during a pass ends the
        // repetition when that pass is over. Storing the new handle lets a later range request
        // stop the pass then in progress.
        loopRoutine_ = startRoutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
    } else {
        bgmSource_->stop();
        bgmSource_->setClip(nullptr);
    }
    bgmSource_->setLoop(bgmISLOOP());
    bgmSource_->play();
}

AudioManager2::Clip AudioManager2::GetBgmClip() {
    eng::AudioChannel* m = music();
    return m ? m->clip() : nullptr;
}

// The limit is looked at when a sound next needs a channel. Lowering it removes no channels that
// the pool already has.
void AudioManager2::SetAudioSourceSFXMax(int n) { maxSfxSources_ = n; }

void AudioManager2::SetAudioSourceVoiceMax(int n) { maxVoiceSources_ = n; }

void AudioManager2::PlayVoiceClip(const std::string& name) {
    const Clip clip = LoadClip(AudioCategory::Voice, name, "");
    if (!clip) {
        eng::Log::info("Not found");
        return;
    }
    eng::AudioChannel* channel = GetAudioSourceVoice();
    channel->setVolume(voiceVolume());
    channel->playOneShot(clip);
}

// No separate master level is kept: this overwrites all three stored volumes, and the balance
// between them is lost.
void AudioManager2::ChangeMasterVolume(float v) {
    ChangeBGMusicVolume(v);
    ChangeSFXVolume(v);
    ChangeVoiceVolume(v);
}

void AudioManager2::ChangeBGMusicVolume(float v) {
    musicVolume(v);
    if (eng::AudioChannel* m = music()) m->setVolume(musicVolume() * bgmVolumeFactor_);
}

void AudioManager2::ChangeSFXVolume(float v) {
    sfxVolume(v);
    for (const eng::Ref<eng::AudioChannel>& channel : audioSourcesSFX_)
        if (eng::AudioChannel* c = channel.get()) c->setVolume(sfxVolume());
}

void AudioManager2::ChangeVoiceVolume(float v) {
    voiceVolume(v);
    for (const eng::Ref<eng::AudioChannel>& channel : audioSourcesVoices_)
        if (eng::AudioChannel* c = channel.get()) c->setVolume(v);
}

// Judged from the stored volumes alone, so three volumes set to zero by hand count as muted too.
bool AudioManager2::IsMute() { return musicVolume() == 0 && voiceVolume() == 0 && sfxVolume() == 0; }

eng::AudioChannel* AudioManager2::GetAudioSourceVoice() { return takeChannel(audioSourcesVoices_, maxVoiceSources_); }

eng::AudioChannel* AudioManager2::GetAudioSourceSFX() { return takeChannel(audioSourcesSFX_, maxSfxSources_); }

// Finds a channel for one new sound. With a limit of 6, six busy channels make the seventh sound
// take over the one at the front of the pool.
eng::AudioChannel* AudioManager2::takeChannel(std::vector<eng::Ref<eng::AudioChannel>>& pool, int limit) {
    // Channels destroyed elsewhere go first, so the code below can use the remaining entries
    // without testing them.
    std::erase_if(pool, [](const eng::Ref<eng::AudioChannel>& c) { return !c.get(); });
    for (const eng::Ref<eng::AudioChannel>& channel : pool)
        if (!channel->isPlaying()) return channel.get();
    // The empty test protects front() when the limit is zero or less; such a pool still gets one
    // channel.
    if (!pool.empty() && static_cast<int>(pool.size()) >= limit) {
        // The stolen channel goes to the back, so the next steal cuts the next oldest sound
        // rather than the one just started.
        eng::AudioChannel* oldest = pool.front().get();
        std::rotate(pool.begin(), pool.begin() + 1, pool.end());
        oldest->stop();
        return oldest;
    }
    auto* channel = object().add<eng::AudioChannel>();
    channel->setVolume(sfxVolume());
    pool.emplace_back(channel);
    return channel;
}

AudioManager2::Clip AudioManager2::LoadClip(AudioCategory category, const std::string& name, std::string folder) {
    // An empty folder selects the category's own. A caller's folder must bring its closing slash,
    // as the name is appended directly.
    if (folder.empty()) folder = GetFolder(category);
    eng::AudioSystem* audio = engine().services().get<eng::AudioSystem>();
    return audio ? audio->loader().loadContentNow(folder + name) : nullptr;
}

std::string AudioManager2::GetFolder(AudioCategory category) {
    switch (category) {
    case AudioCategory::Background: return std::string(AudioConstants::BACKGROUND_FOLDER);
    case AudioCategory::SFX: return std::string(AudioConstants::SFX_FOLDER);
    case AudioCategory::Voice: return std::string(AudioConstants::VOICE_FOLDER);
    }
    // Reached only by a value outside the enum; the path is then the bare name.
    return {};
}

} // namespace tap

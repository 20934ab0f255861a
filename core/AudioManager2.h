#pragma once
#include "core/AudioCategory.h"
#include "core/IAudioManager.h"
#include "core/SingletonComponent.h"
#include "engine/AudioChannel.h"
#include "engine/AudioClip.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tap {

// The game's one sound service: a music channel with cross-fade and a stored loop flag,
// pools of one-shot channels for effects and voices, and the stored volumes.
class AudioManager2 : public SingletonComponent<AudioManager2>, public IAudioManager {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;

    static constexpr float DEFAULT_MUSIC_VALUE = 0.3f;
    static constexpr float DEFAULT_VOLUME_VALUE = 0.5f;

    void StopBGM() override;
    void PauseBGM() override;
    void Mute(bool on) override;
    void MusicOn(bool on) override;
    void EffectOn(bool on) override;
    void PlaySFX(const std::string& name, const std::string& folder, float volume) override;
    void PlayBGMusic(const std::string& name) override;
    void SetBGMLoop(bool isLoop) override;
    void SetAudioSourceSFXMax(int n) override;
    void SetAudioSourceVoiceMax(int n) override;
    void PlayVoiceClip(const std::string& name) override;
    void ChangeMasterVolume(float v) override;
    void ChangeBGMusicVolume(float v) override;
    void ChangeSFXVolume(float v) override;
    void ChangeVoiceVolume(float v) override;
    bool IsMute() override;
    eng::AudioChannel* GetAudioSourceVoice() override;
    eng::AudioChannel* GetAudioSourceSFX() override;

    void PlayBGMusic(Clip to, bool fade);
    // The folder is not used: the clip is already loaded.
    void PlaySFX(Clip clip, const std::string& folder);
    void SetBGMLoop(bool isLoop, float loopStart, float loopEnd);
    eng::Routine SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd);
    Clip GetBgmClip();

    // Stored settings, read and written directly.
    float musicVolume() const;
    void musicVolume(float v);
    float sfxVolume() const;
    void sfxVolume(float v);
    float voiceVolume() const;
    void voiceVolume(float v);
    float AllSoundValue() const;
    void AllSoundValue(float v);
    bool bgmISLOOP() const;
    void bgmISLOOP(bool on);

    // The pools, the channel to steal next first.
    const std::vector<eng::Ref<eng::AudioChannel>>& audioSourcesSFX() const { return audioSourcesSFX_; }
    const std::vector<eng::Ref<eng::AudioChannel>>& audioSourcesVoices() const { return audioSourcesVoices_; }

protected:
    void onWake() override;

private:
    Clip LoadClip(AudioCategory category, const std::string& name, std::string folder);
    static std::string GetFolder(AudioCategory category);
    eng::Routine FadeToClip(Clip to);
    // The music channel, or null with a log line when this instance has none.
    eng::AudioChannel* music();
    eng::AudioChannel* takeChannel(std::vector<eng::Ref<eng::AudioChannel>>& pool, int limit);
    bool fadeRunning();

    eng::Ref<eng::AudioChannel> bgmSource_;
    std::vector<eng::Ref<eng::AudioChannel>> audioSourcesSFX_;
    std::vector<eng::Ref<eng::AudioChannel>> audioSourcesVoices_;
    float bgmVolumeFactor_ = 1;
    eng::RoutineHandle loopRoutine_;
    int maxSfxSources_ = 6;
    int maxVoiceSources_ = 6;
    // Music, effects and voice volumes from before Mute(true), given back by Mute(false).
    std::optional<std::array<float, 3>> volumesBeforeMute_;
    // Cross-fades still running, and the clip the last music request asked for, so a new
    // request is compared with where the music is heading rather than what still sounds.
    std::vector<eng::RoutineHandle> fades_;
    Clip requestedBgm_;
};

} // namespace tap

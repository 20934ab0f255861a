/*
 * Declares the calls for music, effects, voice clips, volumes and muting as pure virtual
 * functions, so a caller need not know the class that plays the sound.
 */
#pragma once
#include <string>

namespace eng {
// Declared but not defined: channels are handed out by pointer, so this header needs no engine
// include.
class AudioChannel;
}

namespace tap {

// The sound service as its callers see it.
class IAudioManager {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IAudioManager() = default;

    virtual void StopBGM() = 0;
    virtual void PauseBGM() = 0;
    virtual void Mute(bool on) = 0;
    virtual void MusicOn(bool on) = 0;
    virtual void EffectOn(bool on) = 0;
    // A volume of 0 or less means the stored effects volume.
    virtual void PlaySFX(const std::string& name, const std::string& folder, float volume) = 0;
    virtual void PlayBGMusic(const std::string& name) = 0;
    virtual void SetBGMLoop(bool isLoop) = 0;
    virtual void SetAudioSourceSFXMax(int n) = 0;
    virtual void SetAudioSourceVoiceMax(int n) = 0;
    virtual void PlayVoiceClip(const std::string& name) = 0;
    virtual void ChangeMasterVolume(float v) = 0;
    virtual void ChangeBGMusicVolume(float v) = 0;
    virtual void ChangeSFXVolume(float v) = 0;
    virtual void ChangeVoiceVolume(float v) = 0;
    virtual bool IsMute() = 0;
    virtual eng::AudioChannel* GetAudioSourceVoice() = 0;
    virtual eng::AudioChannel* GetAudioSourceSFX() = 0;
};

} // namespace tap

#pragma once
#include "engine/AudioBackend.h"

#include <map>

namespace eng {

// Sound without a device, for headless runs and machines without a sound card: each
// voice's position advances by the frame's unscaled step × its pitch while playing (the
// time scale never touches it) and stops at, or loops over, its clip's length. No
// samples are needed, only clip lengths.
class VirtualAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "virtual"; }
    bool needsSamples() const override { return false; }

    Voice createVoice() override;
    void destroyVoice(Voice voice) override;
    Voice playOnce(std::shared_ptr<const AudioClip> clip, float volume, float pitch) override;

    void setClip(Voice voice, std::shared_ptr<const AudioClip> clip) override;
    void setLoop(Voice voice, bool loop) override;
    void setVolume(Voice voice, float volume) override;
    void setPitch(Voice voice, float pitch) override;

    void play(std::span<const Voice> voices) override;
    void pause(std::span<const Voice> voices) override;
    void stop(std::span<const Voice> voices) override;
    void seek(std::span<const Voice> voices, double seconds) override;

    double position(Voice voice) override;
    VoiceState state(Voice voice) override;

    void update(double unscaledStep) override;

private:
    struct VoiceData {
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        double position = 0;
        float pitch = 1;
        bool loop = false;
        bool once = false;
    };

    VoiceData* find(Voice voice);
    void advance(VoiceData& v, double seconds);

    std::map<Voice, VoiceData> voices_;
    Voice next_ = 1;
};

} // namespace eng

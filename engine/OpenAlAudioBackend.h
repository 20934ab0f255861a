#pragma once
#include "engine/AudioBackend.h"
#include "engine/AudioClockSmoother.h"
#include "engine/AudioDevice.h"

#include <map>
#include <memory>

namespace eng {

// Sound through OpenAL Soft: one source per voice, one buffer per clip (shared by every
// voice that plays it, freed once the clip is gone). Positions are the audible,
// latency-corrected offsets, smoothed between mixer updates. On a loopback device each
// update() mixes exactly one frame step of output.
class OpenAlAudioBackend : public AudioBackend {
public:
    explicit OpenAlAudioBackend(std::unique_ptr<AudioDevice> device);
    ~OpenAlAudioBackend() override;

    std::string_view name() const override { return device_->isLoopback() ? "openal-loopback" : "openal"; }
    bool needsSamples() const override { return true; }
    AudioDevice& device() { return *device_; }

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
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        bool hasBuffer = false;
        bool loop = false;
        bool once = false;
        float pitch = 1;
        // Started by us and not yet paused or stopped: a source found stopped ended by itself.
        bool playing = false;
        bool ended = false;
        // Where a stopped voice starts.
        double startAt = 0;
        double lastAudible = 0;
        AudioClockSmoother clock;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };

    VoiceData* find(Voice voice);
    void noticeEnd(VoiceData& v);
    double offset(const VoiceData& v) const;
    // A playing voice's clock, from its audible position now.
    double followClock(VoiceData& v);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void releaseVoice(VoiceData& v);
    void releaseUnusedBuffers();

    std::unique_ptr<AudioDevice> device_;
    std::map<Voice, VoiceData> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    Voice next_ = 1;
    bool reportedNoSources_ = false;
};

} // namespace eng

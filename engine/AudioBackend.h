#pragma once
#include "engine/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace eng {

enum class VoiceState {
    Stopped,
    Playing,
    Paused,
    // A clip that played to its end: the position stays at the clip's length.
    Ended,
};

// Where channels make sound: a set of voices, each playing one clip. Calls that take a
// span act on all those voices at once (two song tracks start, pause and seek together).
// Unknown voice ids are ignored and read as Ended. Game thread only.
class AudioBackend {
public:
    // Never reused; 0 is no voice.
    using Voice = std::uint64_t;

    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Whether clips need their samples (a device), or only their length.
    virtual bool needsSamples() const = 0;

    virtual Voice createVoice() = 0;
    virtual void destroyVoice(Voice voice) = 0;
    // A voice that plays `clip` once and frees itself at the end (or when stopped).
    virtual Voice playOnce(std::shared_ptr<const AudioClip> clip, float volume, float pitch) = 0;

    // Stops the voice and rewinds it to 0.
    virtual void setClip(Voice voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void setPitch(Voice voice, float pitch) = 0;

    // Stopped voices start from their position, paused ones resume, ended ones restart
    // from 0; playing ones go on.
    virtual void play(std::span<const Voice> voices) = 0;
    virtual void pause(std::span<const Voice> voices) = 0;
    // Back to 0.
    virtual void stop(std::span<const Voice> voices) = 0;
    // To `seconds` on each voice's clip; at or past the end a clip ends (a looping one
    // wraps around).
    virtual void seek(std::span<const Voice> voices, double seconds) = 0;

    // Seconds into the clip, monotonic while playing.
    virtual double position(Voice voice) = 0;
    virtual VoiceState state(Voice voice) = 0;

    // Once per frame, with the frame's unscaled step.
    virtual void update(double unscaledStep) = 0;
};

} // namespace eng

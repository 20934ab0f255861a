#pragma once
#include "engine/AudioBackend.h"
#include "engine/AudioLoader.h"

#include <memory>
#include <string>

namespace eng {

class Engine;

// The engine's sound: the backend every channel plays through and the clip loader.
// Advanced in the clock phase of each frame. Reach it through
// engine.services().get<AudioSystem>() once installAudio() has run.
class AudioSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *backend_; }
    AudioLoader& loader() { return loader_; }

    // Clock phase: voices move by the frame's unscaled step; headless, the loads asked
    // for in the last frame reach the queue before it runs, so they complete this frame.
    void update();

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    AudioLoader loader_;
};

struct AudioOptions {
    // The OpenAL device to open; empty for the system's default.
    std::string device;
};

// Installs sound on the engine (once; a second call keeps the first). Headless engines
// use the virtual backend. Otherwise OpenAL Soft, on its null driver when the
// environment has TAPLINE_AUDIO=null; when no device opens, that is logged once and
// the virtual backend keeps the song clock running.
AudioSystem& installAudio(Engine& engine, const AudioOptions& options = {});
// With a backend chosen by the caller (a loopback device in tests).
AudioSystem& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend);

} // namespace eng

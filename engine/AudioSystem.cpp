/*
 * Picks a sound backend, publishes the audio system as an engine service and advances it from a
 * hook in the clock phase. One installAudio overload chooses the backend from the configuration
 * and passes it to the other, which creates the service and the hook. The hook holds a weak
 * reference, so it does not keep the system alive.
 */
#include "engine/AudioSystem.h"

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/OpenAlAudioBackend.h"
#include "engine/VirtualAudioBackend.h"

#include <cstdlib>
#include <string_view>

namespace eng {
namespace {

// Only the exact text "null" counts; an unset variable or another value gives false.
bool nullDriverAsked() {
    const char* value = std::getenv("TAPLINE_AUDIO");
    return value && std::string_view(value) == "null";
}

std::unique_ptr<AudioBackend> chooseBackend(const EngineConfig& config, const AudioOptions& options) {
    if (config.headless) {
        // No device, and nothing that opens one later probes the sound hardware.
        AudioDevice::chooseDrivers(true);
        return std::make_unique<VirtualAudioBackend>();
    }
    AudioDevice::chooseDrivers(nullDriverAsked());
    std::string error;
    if (auto device = AudioDevice::open(options.device, error)) return std::make_unique<OpenAlAudioBackend>(std::move(device));
    Log::warning("Sound is off: {}; the song clock runs without a device", error);
    return std::make_unique<VirtualAudioBackend>();
}

} // namespace

// The backend is declared before the loader, so it is already initialised when asked whether it
// needs samples. If it doesn't, the loader is told to read headers only.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(std::move(backend)),
      loader_(engine.queue(), engine.content(), engine.config().dataDir,
              backend_->needsSamples() ? AudioReadMode::Samples : AudioReadMode::HeaderOnly) {}

void AudioSystem::update() {
    backend_->update(engine_.time().unscaledDt());
    if (engine_.config().headless) loader_.waitForWorker();
}

AudioSystem& installAudio(Engine& engine, const AudioOptions& options) {
    // Checked here as well as in the other overload, so that a second call doesn't open a device
    // only to drop it.
    if (AudioSystem* installed = engine.services().get<AudioSystem>()) {
        Log::warning("Audio is installed already; keeping it");
        return *installed;
    }
    return installAudio(engine, chooseBackend(engine.config(), options));
}

AudioSystem& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (AudioSystem* installed = engine.services().get<AudioSystem>()) {
        Log::warning("Audio is installed already; keeping it");
        return *installed;
    }
    if (!backend) backend = std::make_unique<VirtualAudioBackend>();
    auto system = std::make_shared<AudioSystem>(engine, std::move(backend));
    engine.services().set<AudioSystem>(system);
    // The hook needs its own id to remove itself, but the id exists only once addPhaseHook
    // returns. The lambda therefore shares this cell, which the assignment fills; after the system
    // is gone, the next run removes the hook.
    auto hook = std::make_shared<Engine::HookId>(0);
    *hook = engine.addPhaseHook(FramePhase::Clock, [&engine, hook, weak = std::weak_ptr<AudioSystem>(system)] {
        if (auto s = weak.lock())
            s->update();
        else
            engine.removePhaseHook(*hook);
    });
    Log::info("Audio: {} backend", system->backend().name());
    return *system;
}

} // namespace eng

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// An OpenAL Soft output device with its context, made current on opening. Either a
// real device, which mixes on its own thread, or a loopback device, which mixes only
// when render() asks (deterministic, for tests). One device at a time per process.
class AudioDevice {
public:
    // OpenAL picks its drivers once, at its first call: `silent` chooses its null driver
    // (no sound card needed), else the environment's choice stands. Later calls change nothing.
    static void chooseDrivers(bool silent);
    // The named device, or the default one for an empty name. Null, with the reason in
    // `error`, when it cannot be opened.
    static std::unique_ptr<AudioDevice> open(const std::string& name, std::string& error);
    // Stereo float output at `sampleRate`.
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate, std::string& error);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isLoopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }

    // Loopback only: mixes `seconds` more output, in whole frames (the remainder is carried).
    void render(double seconds);
    std::int64_t renderedFrames() const { return rendered_; }
    // The last render() output, interleaved stereo.
    std::span<const float> lastRender() const { return mix_; }

    // Seconds on the clock the mixer follows: frames rendered for loopback, else steady time.
    double now() const;
    // Where a source is audible now: its offset less the device latency when OpenAL
    // reports latency, else its plain offset.
    double audiblePosition(unsigned source) const;

private:
    // The OpenAL handles, whose type names differ between OpenAL releases.
    struct Native;

    AudioDevice(std::unique_ptr<Native> native, bool loopback);
    bool createContext(const int* attributes, std::string& error);

    std::unique_ptr<Native> native_;
    bool loopback_;
    int sampleRate_ = 0;
    std::int64_t rendered_ = 0;
    double carry_ = 0;
    std::vector<float> mix_;
};

} // namespace eng

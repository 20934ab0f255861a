/*
 * Opens OpenAL for real output or for a loopback device that mixes on request. Both ways open the
 * device, wrap it in an AudioDevice at once and then create the context, so a failure after that
 * point is cleaned up by the destructor. Loopback time advances only through render(), which
 * counts whole frames, while a real device follows the steady clock.
 */
#include "engine/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

// Set before the first ALC call of the process: OpenAL reads its driver list only then.
std::atomic<bool> openAlStarted{false};

// alcGetError also clears the error, so this can be asked once per failure. A null device gives
// the error of a failed open.
std::string alcErrorText(ALCdevice* device) {
    const char* text = alcGetString(device, alcGetError(device));
    return text ? text : "unknown error";
}

} // namespace

// Extension entry points stay null when not loaded: renderSamples is set for loopback only,
// getSourcedv only when OpenAL reports latency.
struct AudioDevice::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALGETSOURCEDVSOFT getSourcedv = nullptr;
};

void AudioDevice::chooseDrivers(bool silent) {
    if (openAlStarted.load()) return;
    if (silent) ::setenv("ALSOFT_DRIVERS", "null", 1);
}

AudioDevice::AudioDevice(std::unique_ptr<Native> native, bool loopback)
    : native_(std::move(native)), loopback_(loopback) {}

// The context must stop being current before it is destroyed, and the device can close only after
// its contexts are gone. After a failed createContext() the context may be null.
AudioDevice::~AudioDevice() {
    if (native_->context) {
        if (alcGetCurrentContext() == native_->context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(native_->context);
    }
    alcCloseDevice(native_->device);
}

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& name, std::string& error) {
    openAlStarted = true;
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        error = "no sound device could be opened (" + alcErrorText(nullptr) + ")";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice(std::make_unique<Native>(Native{.device = device}), false));
    if (!d->createContext(nullptr, error)) return nullptr;
    // The device may run at its own rate, so the real one is read back.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    d->sampleRate_ = rate;
    return d;
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate, std::string& error) {
    chooseDrivers(true);
    openAlStarted = true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both entry points first, so a device is never opened that nothing could render or close.
    ALCdevice* device = openLoop && render ? openLoop(nullptr) : nullptr;
    if (!device) {
        error = "the loopback device could not be opened (" + alcErrorText(nullptr) + ")";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(
        new AudioDevice(std::make_unique<Native>(Native{.device = device, .renderSamples = render}), true));
    d->sampleRate_ = sampleRate;
    // A loopback context has to be told its output format. Stereo float here must match the buffer
    // render() fills; the final 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!d->createContext(attributes, error)) return nullptr;
    return d;
}

bool AudioDevice::createContext(const int* attributes, std::string& error) {
    native_->context = alcCreateContext(native_->device, attributes);
    if (!native_->context || !alcMakeContextCurrent(native_->context)) {
        error = "the sound device gave no context (" + alcErrorText(native_->device) + ")";
        return false;
    }
    // Extension queries with al functions need a current context, so this follows
    // alcMakeContextCurrent.
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        native_->getSourcedv = reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    return true;
}

void AudioDevice::render(double seconds) {
    // The negated test also rejects NaN; the last mix then stays as it was.
    if (!loopback_ || !(seconds > 0)) return;
    const double wanted = seconds * sampleRate_ + carry_;
    // 1/60 s at 48 kHz is 799.99999999999989 frames in double: that is 800.
    const double frames = std::floor(wanted + 1e-6);
    // Carrying the fraction prevents drift: steps of 1/144 s at 48 kHz want 333.33 frames, so
    // three calls give 333, 333 and 334. The tolerance can leave a tiny negative carry, which the
    // next call absorbs.
    carry_ = wanted - frames;
    mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    if (frames > 0) native_->renderSamples(native_->device, mix_.data(), static_cast<ALCsizei>(frames));
    rendered_ += static_cast<std::int64_t>(frames);
}

double AudioDevice::now() const {
    if (loopback_) return static_cast<double>(rendered_) / sampleRate_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double AudioDevice::audiblePosition(unsigned source) const {
    if (native_->getSourcedv) {
        double offsetAndLatency[2] = {0, 0};
        native_->getSourcedv(source, AL_SEC_OFFSET_LATENCY_SOFT, offsetAndLatency);
        // Can be negative just after a start: offset 0.005 s with latency 0.020 s gives -0.015.
        // AudioClockSmoother::next() holds its clock through that.
        return offsetAndLatency[0] - offsetAndLatency[1];
    }
    ALfloat offset = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return offset;
}

} // namespace eng

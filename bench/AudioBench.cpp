/*
 * Measures one read of a playing channel's clock, once with the audio set-up installAudio makes by
 * default and once through OpenAL on a loopback device. Both benchmarks build their own engine and
 * clip and share readSongClock for the timed loop.
 */
#include "engine/AudioChannel.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/OpenAlAudioBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The battle reads the song clock every frame; this is what one read costs.
void readSongClock(benchmark::State& state, eng::Engine& engine, std::shared_ptr<const eng::AudioClip> clip) {
    auto* song = engine.createObject("Inst")->add<eng::AudioChannel>();
    song->setClip(std::move(clip));
    // Looping keeps the channel playing however many iterations the library chooses to run.
    song->setLoop(true);
    song->play();
    // One step after play() lets the engine process the started channel before timing begins.
    engine.step();
    for (auto _ : state) benchmark::DoNotOptimize(song->time());
}

void BM_SongClockVirtual(benchmark::State& state) {
    eng::Log::setPrinting(false);
    eng::Engine engine;
    eng::installAudio(engine);
    readSongClock(state, engine, eng::AudioClip::withLength("song", 240));
}
BENCHMARK(BM_SongClockVirtual);

// Through OpenAL's latency-corrected offset, on a loopback device (no sound card needed).
void BM_SongClockOpenAl(benchmark::State& state) {
    eng::Log::setPrinting(false);
    std::string error;
    auto device = eng::AudioDevice::openLoopback(48000, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Engine engine;
    eng::installAudio(engine, std::make_unique<eng::OpenAlAudioBackend>(std::move(device)));
    // Silent stereo: 96,000 values over two channels make 48,000 frames, the count given to the
    // clip below.
    auto samples = std::make_shared<const eng::AudioClip::Samples>(48000 * 2, std::int16_t{0});
    readSongClock(state, engine, std::make_shared<eng::AudioClip>("song", 48000, 2, 48000, samples));
}
BENCHMARK(BM_SongClockOpenAl);

} // namespace

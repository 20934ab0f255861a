#include "StageFixtures.h"

#include "engine/AudioChannel.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"

#include <benchmark/benchmark.h>

namespace {

// A battle-sized headless frame: 2,000 sprites, 500 tweens and 50 animated
// characters, with the song clock read once per frame as the battle does.
void BM_HeadlessStageFrame(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    eng::installAudio(e);
    bench::fillStage(e, 2000);
    bench::addEndlessTweens(e, 500);
    const auto characters = bench::addCharacters(e, 50);
    auto* song = e.createObject("Song")->add<eng::AudioChannel>();
    song->setClip(eng::AudioClip::withLength("song", 180));
    song->play();
    e.step();
    std::size_t frame = 0;
    double clock = 0;
    for (auto _ : state) {
        characters[frame++ % characters.size()]->setTrigger("Hit");
        e.frame();
        clock += song->time();
    }
    benchmark::DoNotOptimize(clock);
}
BENCHMARK(BM_HeadlessStageFrame);

} // namespace

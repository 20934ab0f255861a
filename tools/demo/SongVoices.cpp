#include "tools/demo/SongVoices.h"

#include "tools/demo/SongSinger.h"

namespace demo {
namespace {

// Every note lets go this long before the next slot, so the next attack starts clean.
constexpr double kBreath = 0.05;

} // namespace

SongBuffer singVoices(const SongPlan& plan, std::uint32_t seed) {
    SongBuffer out(plan.seconds);
    SongSinger opponent(SingerVoice::opponent(), seed * 7 + 1);
    SongSinger player(SingerVoice::player(), seed * 7 + 2);
    for (const SungNote& note : plan.melody) {
        const double seconds = note.slots * plan.slotSeconds() - kBreath - SongSinger::kRelease;
        const float gain = note.accent ? 0.42f : 0.36f;
        if (note.player)
            player.sing(out, plan.audioTime(note.slot), seconds, note.pitch, gain, 0.15f);
        else
            opponent.sing(out, plan.audioTime(note.slot), seconds, note.pitch, gain, -0.15f);
    }
    return out;
}

} // namespace demo

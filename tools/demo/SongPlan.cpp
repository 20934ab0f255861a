#include "tools/demo/SongPlan.h"

#include "tools/demo/SongMelody.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace demo {
namespace {

// Chord roots of four bars, as scale degrees.
using Progression = std::array<int, 4>;
const std::vector<Progression> kMajorProgressions = {
    {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 4, 0, 5}, {0, 3, 5, 4},
};
const std::vector<Progression> kMinorProgressions = {
    {0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {5, 6, 0, 0}, {0, 3, 4, 0},
};
// Tonics that keep the melody's range (a sixth below to a tenth above) singable.
constexpr std::array<int, 7> kTonics = {60, 62, 64, 65, 55, 57, 59};

// The music rings out this long after the band's last bar.
constexpr double kShortestTail = 1.6;
constexpr int kShortestOutroBars = 1;

const Progression& pick(const std::vector<Progression>& list, eng::Random& random) {
    return list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size())))];
}

} // namespace

SongPlan planSong(const DemoSong& song) {
    if (song.bpm <= 0) throw std::invalid_argument(song.id + ": tempo " + std::to_string(song.bpm));
    eng::Random random(song.seed);
    SongPlan plan;
    plan.bpm = song.bpm;
    plan.seconds = song.seconds;
    plan.key.tonic = kTonics[static_cast<std::size_t>(random.range(0, static_cast<int>(kTonics.size())))];
    plan.key.minor = random.range(0, 2) == 0;
    const auto& progressions = plan.key.minor ? kMinorProgressions : kMajorProgressions;
    const Progression verse = pick(progressions, random);
    Progression chorus = pick(progressions, random);
    if (chorus == verse) chorus = {verse[2], verse[3], verse[0], verse[1]};

    const double barSeconds = plan.slotSeconds() * kSlotsPerBar;
    const int fittingBars = static_cast<int>(std::floor((song.seconds - kNoteLeadSeconds - kShortestTail) / barSeconds));
    const int rounds = (fittingBars - plan.introBars - kShortestOutroBars) / (2 * kSectionBars);
    if (rounds < 1) throw std::invalid_argument(song.id + ": too short for one round of singing");
    plan.musicBars = fittingBars;

    for (int bar = 0; bar < plan.introBars; ++bar) plan.chordRoots.push_back(verse[plan.chordRoots.size() % 4]);
    for (int round = 0; round < rounds; ++round) {
        // Verse and chorus take turns; a long song ends on the chorus.
        const bool isChorus = round % 2 == 1 || (rounds > 2 && round == rounds - 1);
        for (const bool player : {false, true}) {
            plan.sections.push_back({static_cast<int>(plan.chordRoots.size()), player, isChorus});
            for (const int root : isChorus ? chorus : verse) plan.chordRoots.push_back(root);
        }
    }
    // The band plays on over the turn-around and lands on the tonic.
    while (static_cast<int>(plan.chordRoots.size()) < plan.musicBars - 1)
        plan.chordRoots.push_back(verse[plan.chordRoots.size() % 4]);
    plan.chordRoots.push_back(0);

    plan.melody = composeMelody(plan, random);
    return plan;
}

} // namespace demo

#include "tools/demo/SongBand.h"

#include "tools/demo/SongInstruments.h"

#include <array>
#include <optional>

namespace demo {
namespace {

// Drum hits of one bar, by eighth slot. The kick falls on every beat, and a light snare on
// beats one and three evens out the backbeat: over a bare backbeat the beat tracker hears
// half the tempo at the faster tempi.
struct DrumBar {
    std::vector<int> kicks, snares;
    bool openHat = false;
};

const std::vector<int> kEveryBeat = {0, 2, 4, 6};
const DrumBar kIntroStart{kEveryBeat, {}, false};
const DrumBar kVerse{kEveryBeat, {2, 6}, false};
const DrumBar kChorus{kEveryBeat, {2, 6}, true};
const DrumBar kFill{kEveryBeat, {2, 5, 6, 7}, false};
constexpr float kKick = 0.9f, kBackbeat = 0.36f, kFillSnare = 0.25f, kGhostSnare = 0.24f, kCrash = 0.16f;
constexpr float kBass = 0.34f, kOffBeatBass = 0.22f, kPad = 0.08f;

// Bass notes of one bar: (slot, slots, octave up).
struct BassNote {
    int slot, slots;
    bool up;
};
const std::vector<BassNote> kVerseBass = {{0, 2, false}, {2, 2, false}, {4, 2, false}, {6, 2, true}};
// Octave leaps on the beat: on the off-beats they pull the beat read onto the off-beats.
const std::vector<BassNote> kChorusBass = {{0, 1, false}, {1, 1, false}, {2, 1, true},  {3, 1, false},
                                           {4, 1, false}, {5, 1, false}, {6, 1, true},  {7, 1, false}};
// Above this tempo running eighths in bass and bells pull the tempo read to half: the
// chorus moves in quarters instead.
constexpr int kFastTempo = 150;
const std::vector<BassNote> kFastChorusBass = {{0, 2, false}, {2, 2, true}, {4, 2, false}, {6, 2, true}};

// Brings `pitch` into [low, low + 12).
int inOctave(int pitch, int low) {
    while (pitch < low) pitch += 12;
    while (pitch >= low + 12) pitch -= 12;
    return pitch;
}

class Band {
public:
    Band(const SongPlan& plan, std::uint32_t seed) : plan_(plan), sounds_(seed), out_(plan.seconds) {}

    SongBuffer play() {
        for (int bar = 0; bar < plan_.musicBars; ++bar) playBar(bar);
        ringOut(plan_.musicBars);
        return std::move(out_);
    }

private:
    double at(int bar, double slot) const { return plan_.audioTime(bar * kSlotsPerBar + slot); }

    std::optional<SongSection> sectionOf(int bar) const {
        for (const SongSection& s : plan_.sections)
            if (bar >= s.firstBar && bar < s.firstBar + kSectionBars) return s;
        return std::nullopt;
    }

    // The triad on a scale degree, its root in the octave above the bass.
    std::array<int, 3> triad(int root) const {
        const int low = inOctave(plan_.key.pitch(root), 50);
        return {low, low + plan_.key.pitch(root + 2) - plan_.key.pitch(root),
                low + plan_.key.pitch(root + 4) - plan_.key.pitch(root)};
    }

    int bassPitch(int bar) const {
        return inOctave(plan_.key.pitch(plan_.chordRoots[static_cast<std::size_t>(bar)]), 33);
    }

    const DrumBar& drumsFor(int bar, const std::optional<SongSection>& section) const {
        if (bar == 0) return kIntroStart;
        if (!section) return kVerse;
        // The bar before each new round gets a fill.
        if (section->player && bar == section->firstBar + kSectionBars - 1) return kFill;
        if (section->chorus) return kChorus;
        return kVerse;
    }

    void playBar(int bar) {
        const auto section = sectionOf(bar);
        const bool chorus = section && section->chorus;
        const DrumBar& drums = drumsFor(bar, section);
        const bool roundStart = section && !section->player && bar == section->firstBar;
        if (roundStart || bar == plan_.musicBars - 1) sounds_.crash(out_, at(bar, 0), kCrash);
        for (const int slot : drums.kicks) sounds_.kick(out_, at(bar, slot), kKick);
        for (const int slot : drums.snares) sounds_.snare(out_, at(bar, slot), slot % 4 == 2 ? kBackbeat : kFillSnare);
        if (!drums.snares.empty())
            for (const int slot : {0, 4}) sounds_.snare(out_, at(bar, slot), kGhostSnare);
        for (int slot = 0; slot < kSlotsPerBar; ++slot) {
            const bool open = drums.openHat && slot == kSlotsPerBar - 1;
            sounds_.hat(out_, at(bar, slot), open ? 0.13f : (slot % 2 == 0 ? 0.17f : 0.05f), open);
        }

        const double slot = plan_.slotSeconds();
        const bool fast = plan_.bpm > kFastTempo;
        for (const BassNote& note : !chorus ? kVerseBass : fast ? kFastChorusBass : kChorusBass)
            sounds_.bass(out_, at(bar, note.slot), note.slots * slot - 0.03, bassPitch(bar) + (note.up ? 12 : 0),
                         note.slot % kSlotsPerBeat == 0 ? kBass : kOffBeatBass);
        const auto tones = triad(plan_.chordRoots[static_cast<std::size_t>(bar)]);
        sounds_.pad(out_, at(bar, 0), kSlotsPerBar * slot - 0.05, tones, kPad);
        if (chorus) {
            // Up and down the chord, an octave above the pad.
            static constexpr std::array<int, kSlotsPerBar> kOrder = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int s = 0; s < kSlotsPerBar; s += fast ? kSlotsPerBeat : 1)
                sounds_.bell(out_, at(bar, s), tones[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(s)])] + 12,
                             s % 2 == 0 ? 0.1f : 0.05f, s % 2 == 0 ? -0.35f : 0.35f);
        }
    }

    void ringOut(int bar) {
        const double time = at(bar, 0);
        // Room for the pad's release before the end of the file.
        const double seconds = plan_.seconds - time - 0.4;
        sounds_.crash(out_, time, kCrash);
        sounds_.kick(out_, time, kKick);
        sounds_.bass(out_, time, seconds, inOctave(plan_.key.tonic, 33), kBass);
        sounds_.pad(out_, time, seconds, triad(0), kPad);
    }

    const SongPlan& plan_;
    SongInstruments sounds_;
    SongBuffer out_;
};

} // namespace

SongBuffer playBand(const SongPlan& plan, std::uint32_t seed) { return Band(plan, seed).play(); }

} // namespace demo

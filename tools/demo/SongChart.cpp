/*
 * Thins the sung melody down to the chart of one difficulty. chartSong() walks sections and melody
 * together in a single pass, asks NoteChooser whether to keep each note and how long to hold it,
 * and packs the result into groups. The pass needs the melody sorted by slot and the sections by
 * first bar. Notes after the last section are not charted.
 */
#include "tools/demo/SongChart.h"

#include <algorithm>
#include <set>

namespace demo {
namespace {

// A hold ends this long (at least) before the next sung note.
constexpr double kHoldGapSeconds = 0.12;
// Holds shorter than this would not read as holds at the slowest note speed.
constexpr double kShortestHold = 0.4;
// Easy and normal thin out from here on.
constexpr int kFastTempo = 150;
constexpr int kModerateTempo = 130;

// The second remainder step handles degrees below the tonic: -1 % 4 is -1 in C++, and this gives
// lane 3.
int laneOf(int degree) { return ((degree % 4) + 4) % 4; }

class NoteChooser {
public:
    NoteChooser(const SongPlan& plan, ChartLevel level) : plan_(plan), level_(level) {
        for (const SungNote& note : plan.melody) onsets_.insert(note.slot);
    }

    // sung() knows onsets only, so a slot in which an earlier note is still held counts as silent.
    bool wanted(const SungNote& note) const {
        const bool onBeat = note.slot % kSlotsPerBeat == 0;
        switch (level_) {
        case ChartLevel::Easy:
            return plan_.bpm < kFastTempo ? onBeat : note.slot % (2 * kSlotsPerBeat) == 0;
        case ChartLevel::Normal:
            if (onBeat) return true;
            if (!sung(note.slot - 1)) return true;
            // Below the moderate tempo the last note of a run stays too: with onsets at slots 2
            // and 3 and none at 4, slot 3 is kept at 120 bpm and dropped at 136.
            return plan_.bpm < kModerateTempo && !sung(note.slot + 1);
        case ChartLevel::Hard:
            return true;
        }
        return false;
    }

    double holdLength(const SungNote& note) const {
        const int shortestSlots = level_ == ChartLevel::Easy ? 2 * kSlotsPerBeat : kSlotsPerBeat + 1;
        if (note.slots < shortestSlots) return 0;
        const double slot = plan_.slotSeconds();
        // Three slots at 172 bpm last 0.523 s; less the 0.12 s gap that leaves 0.403 s, just
        // enough for a hold. Below 0.4 s the note becomes a tap.
        const double length = note.slots * slot - std::max(slot / 2, kHoldGapSeconds);
        return length >= kShortestHold ? length : 0;
    }

private:
    bool sung(int slot) const { return onsets_.count(slot) != 0; }

    const SongPlan& plan_;
    ChartLevel level_;
    std::set<int> onsets_;
};

} // namespace

std::vector<ChartSection> chartSong(const SongPlan& plan, ChartLevel level) {
    const NoteChooser chooser(plan, level);
    std::vector<ChartSection> chart;
    auto note = plan.melody.begin();
    for (const SongSection& section : plan.sections) {
        const int end = (section.firstBar + kSectionBars) * kSlotsPerBar;
        ChartSection out{section, {}};
        // The iterator carries on from the previous section, and unwanted notes are used up too,
        // so no note lands in two sections.
        for (; note != plan.melody.end() && note->slot < end; ++note) {
            if (!chooser.wanted(*note)) continue;
            const ChartRow row{plan.chartTime(note->slot), chooser.holdLength(*note), laneOf(note->degree),
                               note->player};
            ChartGroup group{row};
            // Only taps are doubled, never holds. The partner is two lanes away, wrapping round:
            // lane 3 pairs with lane 1.
            if (level == ChartLevel::Hard && note->accent && row.length == 0) {
                ChartRow second = row;
                second.lane = (row.lane + 2) % 4;
                group.push_back(second);
            }
            out.groups.push_back(std::move(group));
        }
        if (!out.groups.empty()) chart.push_back(std::move(out));
    }
    return chart;
}

} // namespace demo

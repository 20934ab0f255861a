#include "tools/demo/SongMelody.h"

#include <algorithm>
#include <cstdlib>

namespace demo {
namespace {

// Rhythms of one bar, as (slot, slots) pairs; onsets at least an eighth apart.
using Cell = std::vector<std::pair<int, int>>;

const std::vector<Cell> kBusyCells = {
    {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
    {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
    {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {6, 2}},
};
const std::vector<Cell> kPlainCells = {
    {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
    {{0, 3}, {3, 1}, {4, 2}, {6, 2}},
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 4}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}},
};
const std::vector<Cell> kClosingCells = {
    {{0, 2}, {2, 2}, {4, 4}},
    {{0, 1}, {1, 1}, {2, 6}},
    {{0, 2}, {2, 6}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 4}},
    {{0, 3}, {3, 5}},
};

// The singable range, in scale degrees around the tonic.
constexpr int kLowest = -3;
constexpr int kHighest = 9;
// Above this tempo runs of eighths are hard to sing and to tap: the plainer rhythms serve.
constexpr int kBusyTempoLimit = 150;

struct MotifNote {
    int slot = 0;
    int slots = 1;
    // Step from the previous note, in scale degrees; a chord tone lands on the nearest one.
    int move = 0;
    bool chordTone = false;
};
using Motif = std::vector<MotifNote>;

struct Theme {
    Motif first, second, closing;
};

const Cell& pick(const std::vector<Cell>& cells, eng::Random& random) {
    return cells[static_cast<std::size_t>(random.range(0, static_cast<int>(cells.size())))];
}

Motif motifOn(const Cell& cell, eng::Random& random) {
    Motif motif;
    int direction = random.range(0, 2) == 0 ? 1 : -1;
    for (const auto& [slot, slots] : cell) {
        MotifNote note{slot, slots, 0, slot % 4 == 0};
        if (random.range(0, 10) < 3) direction = -direction;
        note.move = note.chordTone ? random.range(-2, 3) : direction * (random.range(0, 4) == 0 ? 2 : 1);
        motif.push_back(note);
    }
    return motif;
}

Theme themeFor(int bpm, eng::Random& random) {
    const auto& cells = bpm > kBusyTempoLimit ? kPlainCells : kBusyCells;
    Theme theme;
    theme.first = motifOn(pick(cells, random), random);
    theme.second = motifOn(pick(cells, random), random);
    theme.closing = motifOn(pick(kClosingCells, random), random);
    return theme;
}

// The player's second bar: the opponent's rhythm, its melody turned the other way.
Motif answerTo(Motif motif) {
    for (MotifNote& note : motif) note.move = -note.move;
    return motif;
}

// Nudges one note of a motif, so a theme sung again is recognisably the same, not a copy.
void vary(Motif& motif, eng::Random& random) {
    MotifNote& note = motif[static_cast<std::size_t>(random.range(0, static_cast<int>(motif.size())))];
    note.move += random.range(0, 2) == 0 ? 1 : -1;
}

class PhraseWriter {
public:
    PhraseWriter(const SongPlan& plan, std::vector<SungNote>& out) : plan_(plan), out_(out) {}

    void bar(const Motif& motif, int barIndex, bool player, bool accent) {
        const int chordRoot = plan_.chordRoots[static_cast<std::size_t>(barIndex)];
        for (std::size_t i = 0; i < motif.size(); ++i) {
            const MotifNote& note = motif[i];
            int degree = degree_ + note.move;
            if (degree < kLowest || degree > kHighest) degree = degree_ - note.move;
            if (note.chordTone) degree = SongKey::nearestChordTone(chordRoot, degree);
            degree_ = std::clamp(degree, kLowest, kHighest);
            out_.push_back({barIndex * kSlotsPerBar + note.slot, note.slots, degree_, plan_.key.pitch(degree_),
                            player, accent && i == 0});
        }
    }

    // The player closes on the chord's root; the opponent leaves the phrase open.
    void close(const Motif& motif, int barIndex, bool player) {
        bar(motif, barIndex, player, false);
        const int chordRoot = plan_.chordRoots[static_cast<std::size_t>(barIndex)];
        int degree = SongKey::nearestChordTone(chordRoot, degree_);
        const bool onRoot = (degree - chordRoot) % 7 == 0;
        if (onRoot != player) degree = player ? nearestRoot(chordRoot, degree) : degree + 2;
        degree_ = std::clamp(degree, kLowest, kHighest);
        out_.back().degree = degree_;
        out_.back().pitch = plan_.key.pitch(degree_);
    }

private:
    static int nearestRoot(int chordRoot, int degree) {
        int best = chordRoot;
        for (int root = chordRoot - 14; root <= chordRoot + 14; root += 7)
            if (std::abs(root - degree) < std::abs(best - degree)) best = root;
        return best;
    }

    const SongPlan& plan_;
    std::vector<SungNote>& out_;
    int degree_ = 2;
};

} // namespace

std::vector<SungNote> composeMelody(const SongPlan& plan, eng::Random& random) {
    Theme verse = themeFor(plan.bpm, random);
    Theme chorus = themeFor(plan.bpm, random);
    std::vector<SungNote> melody;
    PhraseWriter writer(plan, melody);
    for (std::size_t i = 0; i < plan.sections.size(); ++i) {
        const SongSection& section = plan.sections[i];
        Theme& theme = section.chorus ? chorus : verse;
        // A new round: the opponent sings the theme a little changed, the player answers it.
        if (!section.player && i > 1) {
            vary(theme.first, random);
            vary(theme.second, random);
        }
        const int bar = section.firstBar;
        writer.bar(theme.first, bar, section.player, true);
        writer.bar(section.player ? answerTo(theme.second) : theme.second, bar + 1, section.player, false);
        writer.bar(theme.first, bar + 2, section.player, true);
        writer.close(theme.closing, bar + 3, section.player);
    }
    return melody;
}

} // namespace demo

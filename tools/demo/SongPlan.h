#pragma once
#include "tools/demo/DemoCatalogue.h"
#include "tools/demo/SongKey.h"

#include <vector>

// The musical plan of one song: its form, harmony and sung melody. The charts and the music
// are both read from it, so every note of a chart is a note that is heard.
namespace demo {

// A note reaches the tap line this long after its chart time (the game's music and chart
// offsets together), so every sound of a song plays this much after its chart time.
inline constexpr double kNoteLeadSeconds = 0.225;
// The melody's grid: eighth notes, eight to a bar of 4/4.
inline constexpr int kSlotsPerBeat = 2;
inline constexpr int kSlotsPerBar = 8;
inline constexpr int kSectionBars = 4;

struct SungNote {
    int slot = 0;   // from the first beat of the song
    int slots = 1;  // duration
    int degree = 0; // in the song's key
    int pitch = 60; // MIDI number
    bool player = false;
    // The first note of a motif: the hard chart doubles it.
    bool accent = false;
};

// Four bars sung by one side.
struct SongSection {
    int firstBar = 0;
    bool player = false;
    // The song's second theme: busier accompaniment.
    bool chorus = false;
};

struct SongPlan {
    int bpm = 120;
    double seconds = 60;  // audio length
    int introBars = 2;
    int musicBars = 0;    // bars the band plays, intro and outro included
    SongKey key;
    // Scale degree of each bar's chord root (the chord is the triad on it), one per bar.
    std::vector<int> chordRoots;
    std::vector<SongSection> sections;
    std::vector<SungNote> melody;  // in time order, never two at once

    double slotSeconds() const { return 30.0 / bpm; }
    double chartTime(double slot) const { return slot * slotSeconds(); }
    double audioTime(double slot) const { return kNoteLeadSeconds + chartTime(slot); }
};

// The same song always gives the same plan. Throws std::invalid_argument when the song's
// tempo or length leave no room for one opponent and one player section.
SongPlan planSong(const DemoSong& song);

} // namespace demo

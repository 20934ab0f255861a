#pragma once

namespace tap {

// The kind of a note event; the values are the ones stages are configured with.
enum class NoteEventType {
    GENERATE_NOTE = 0,       // a chart row is about to be spawned as a note
    TOUCHED_NOTE = 1,        // a note was hit (the player's) or played (the opponent's)
    DATA_MUSIC_TRIGGER = 2,  // the music passed a note of the event chart
    MISS_NOTE = 3,           // a player's note passed untouched
};

} // namespace tap

/*
 * Builds chart notes through a chain of constructors, where the shorter forms pass zero for the
 * values they leave out, and clears both release marks together when a note must be released
 * again.
 */
#include "content/ChartNote.h"

namespace tap {

ChartNote::ChartNote(int noteId, float volume, float startTime, float length)
    : ChartNote(noteId, volume, startTime, length, 0, 0) {}

ChartNote::ChartNote(int noteId, float volume, float startTime, float length, int offsetTime)
    : ChartNote(noteId, volume, startTime, length, offsetTime, 0) {}

ChartNote::ChartNote(int noteId, float volume, float startTime, float length, int offsetTime, float subSizeY)
    : startTime(startTime), noteId(noteId), volume(volume), length(length), offsetTime(offsetTime),
      subSizeY(subSizeY) {}

void ChartNote::ResetGenerated() {
    isGenerated = false;
    isGeneratedForTest = false;
}

} // namespace tap

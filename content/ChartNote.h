#pragma once

namespace tap {

// One note inside a chart row. The two marks are set by the chart walk once the note's group
// has been released, so a reset of the music clock can release it again.
class ChartNote {
public:
    ChartNote() = default;
    ChartNote(int noteId, float volume, float startTime, float length);
    ChartNote(int noteId, float volume, float startTime, float length, int offsetTime);
    ChartNote(int noteId, float volume, float startTime, float length, int offsetTime, float subSizeY);

    float startTime = 0;
    int noteId = 0;
    float volume = 0;
    float length = 0;
    // Only extra notes carry one.
    int offsetTime = 0;
    float subSizeY = 0;
    bool isGenerated = false;
    bool isGeneratedForTest = false;

    void ResetGenerated();
};

} // namespace tap

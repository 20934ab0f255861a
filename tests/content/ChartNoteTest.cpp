/*
 * Checks that ChartNote's constructors put their arguments in the right fields and leave the
 * optional trailing ones at 0, and that ResetGenerated clears the two generated marks without
 * touching the other fields compared.
 */
#include "content/ChartNote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::ChartNote;

TEST(ChartNoteTest, ConstructorsTakeNoteIdVolumeStartTimeThenTheOptionalValues) {
    struct Case {
        std::string name;
        ChartNote note;
        int noteId;
        float volume, startTime, length;
        int offsetTime;
        float subSizeY;
    } cases[] = {
        {"plain", ChartNote(), 0, 0, 0, 0, 0, 0},
        {"four", ChartNote(3, 0.5f, 12.25f, 1.5f), 3, 0.5f, 12.25f, 1.5f, 0, 0},
        {"five", ChartNote(7, 0.25f, 2.5f, 0.75f, 40), 7, 0.25f, 2.5f, 0.75f, 40, 0},
        {"six", ChartNote(1, 1.0f, 8.0f, 2.0f, -5, 3.5f), 1, 1.0f, 8.0f, 2.0f, -5, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.note.noteId, c.noteId);
        // Plain equality is enough for these floats: inputs such as 0.75 and 12.25 have exact
        // binary forms, so a value stored unaltered compares equal.
        EXPECT_EQ(c.note.volume, c.volume);
        EXPECT_EQ(c.note.startTime, c.startTime);
        EXPECT_EQ(c.note.length, c.length);
        EXPECT_EQ(c.note.offsetTime, c.offsetTime);
        EXPECT_EQ(c.note.subSizeY, c.subSizeY);
        EXPECT_FALSE(c.note.isGenerated);
        EXPECT_FALSE(c.note.isGeneratedForTest);
    }
}

TEST(ChartNoteTest, ResetGeneratedClearsBothMarksAndNothingElse) {
    // The arguments are nonzero so that a reset which cleared too much would show up below as a 0.
    ChartNote note(2, 0.5f, 4.0f, 1.0f, 9, 2.0f);
    note.isGenerated = true;
    note.isGeneratedForTest = true;
    note.ResetGenerated();
    EXPECT_FALSE(note.isGenerated);
    EXPECT_FALSE(note.isGeneratedForTest);
    EXPECT_EQ(note.noteId, 2);
    EXPECT_EQ(note.offsetTime, 9);
    EXPECT_EQ(note.subSizeY, 2.0f);
}

} // namespace

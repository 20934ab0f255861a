#include "BattleFlowFixture.h"

#include "battle/BoxBase.h"
#include "content/LevelData.h"
#include "core/LevelController.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PerfectCase {
    const char* song;
    const char* difficulty;
    int difficultyBonus;  // the score's per-note difficulty term
};

// The lowest and highest score an all-PERFECT run can earn, from the chart alone. The perfect
// combo rises as each note is touched; a short note scores then (PERFECT bonus combo + 2, plus
// difficulty + 1), a long note when its hold completes (units of 1.6 its hold covers, plus the
// bonus and difficulty then). A hold begins and ends on frames, so the distance held is the
// note's size give or take one frame's fall `frameFall`: a size within that of a whole number of
// units may cover one unit less or more; with no such note both bounds are equal.
struct ScoreRange {
    int low = 0;
    int high = 0;
};

ScoreRange expectedScore(const tap::LevelData& chart, float boxSpeed, float frameFall, int difficulty) {
    struct Moment {
        float time;
        bool touch;     // else a hold completes
        int units = 0;  // a long note's fewest and most covered units; 0 for a short note
        int unitsMost = 0;
    };
    const auto units = [](float distance) {
        return static_cast<int>(std::ceil(distance / tap::GameConstants::defaultBoxSize));
    };
    std::vector<Moment> moments;
    for (const tap::LevelSegment& segment : chart.segments)
        for (const auto& group : segment.notes)
            for (const tap::LevelRow& row : group) {
                if (!row.mustHitSection) continue;
                const float length = row.length == 0 ? static_cast<float>(chart.minLength) : row.length;
                const float size = std::max(row.length * boxSpeed, tap::GameConstants::defaultBoxSize);
                if (tap::BoxBase::IsLongNote(row.num, size)) {
                    const int fewest = units(size - frameFall);
                    const int most = units(size + frameFall);
                    moments.push_back({row.start_time, true, fewest, most});
                    moments.push_back({row.start_time + length, false, fewest, most});
                } else {
                    moments.push_back({row.start_time, true, 0});
                }
            }
    std::stable_sort(moments.begin(), moments.end(), [](const Moment& a, const Moment& b) { return a.time < b.time; });
    int combo = 0;
    ScoreRange score;
    for (const Moment& m : moments) {
        if (m.touch) ++combo;
        if (m.touch && m.units == 0) {
            score.low += combo + 2 + difficulty + 1;
            score.high += combo + 2 + difficulty + 1;
        }
        if (!m.touch) {
            score.low += m.units + combo + 2 + difficulty;
            score.high += m.unitsMost + combo + 2 + difficulty;
        }
    }
    return score;
}

int playerNotes(const tap::LevelData& chart) {
    int n = 0;
    for (const tap::LevelSegment& segment : chart.segments)
        for (const auto& group : segment.notes)
            n += static_cast<int>(std::count_if(group.begin(), group.end(),
                                                [](const tap::LevelRow& row) { return row.mustHitSection; }));
    return n;
}

void PrintTo(const PerfectCase& c, std::ostream* out) { *out << c.song << " " << c.difficulty; }

class PerfectPlayerFlow : public test::BattleFlowFixture, public ::testing::WithParamInterface<PerfectCase> {};

// A player touching every note on its due frame ends the song with every player note PERFECT.
TEST_P(PerfectPlayerFlow, EndsTheSongAllPerfectWithTheChartsScore) {
    const PerfectCase c = GetParam();
    ASSERT_TRUE(start(c.song, c.difficulty, 0.0));
    const std::optional<eng::Json> line = finish();
    ASSERT_TRUE(line);
    const eng::Json& l = *line;
    ASSERT_EQ(l["end"], "song") << l.dump();
    EXPECT_EQ(l["song"], c.song);
    EXPECT_EQ(l["difficulty"], c.difficulty);

    ASSERT_TRUE(battle->musicController);
    const tap::LevelData& chart = battle->musicController->levelData;
    ASSERT_FALSE(battle->isDataSwap);
    ASSERT_FALSE(tap::LevelController::ins->isSwapCharacter) << "the chart's hero rows are the player's";
    const int notes = playerNotes(chart);
    ASSERT_GT(notes, 0);
    EXPECT_EQ(l["perfect"], notes) << "every player note of the chart rated PERFECT";
    for (const char* other : {"good", "cool", "bad", "miss"}) EXPECT_EQ(l[other], 0) << other;
    EXPECT_EQ(l["accuracy"].get<double>(), 100.0);
    EXPECT_EQ(l["perfectCombo"], notes);
    EXPECT_EQ(l["maxPerfectCombo"], notes);
    const float frameFall = battle->boxSpeed * static_cast<float>(engine->config().frameDt);
    const ScoreRange expected = expectedScore(chart, battle->boxSpeed, frameFall, c.difficultyBonus);
    EXPECT_GE(l["score"].get<int>(), expected.low);
    EXPECT_LE(l["score"].get<int>(), expected.high);
}

std::vector<PerfectCase> demoSongsAtEveryDifficulty() {
    std::vector<PerfectCase> cases;
    // The last two are the pack songs: their week is fetched before the scene loads.
    for (const char* song : {"tutorial", "neon_alley", "paper_moon", "static_heart", "rooftop_run", "last_signal"})
        for (const PerfectCase& d : {PerfectCase{song, "easy", 0}, PerfectCase{song, "normal", 1},
                                     PerfectCase{song, "hard", 2}})
            cases.push_back(d);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DemoSongs, PerfectPlayerFlow, ::testing::ValuesIn(demoSongsAtEveryDifficulty()),
                         [](const auto& info) { return std::string(info.param.song) + "_" + info.param.difficulty; });

} // namespace

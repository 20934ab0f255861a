// The demo content as the build generated it: every song of the catalogue, its three charts
// and its two tracks, held to the rules that make a chart playable and to the music heard
// with it. Pack songs are read the way the game reads them, from their map in the mounted pack.
#include "content/ContentComponents.h"
#include "content/LevelData.h"
#include "content/MapData.h"
#include "core/AudioClipField.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "core/SongCatalogue.h"
#include "core/SongData.h"
#include "engine/AssetPack.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/CallLog.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/OnsetAnalysis.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/VirtualAudioBackend.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Mode = tap::LevelController::DifficultMode;

// A note is heard, and reaches the tap line, this long after its chart time.
constexpr double kNoteLead = 0.225;
// The game stops making notes a second before the music ends; charts end before that.
constexpr double kEndMargin = 1.2;
// Two notes of one lane: the second starts at least this long after the first ends.
constexpr double kLaneGap = 0.1;
// Notes closer than this blur into one onset and one tap.
constexpr double kNoteSpacing = 0.12;
constexpr double kOnsetWindow = 0.015;
// Share of notes (and of beats) that must be heard within the window.
constexpr double kSungShare = 0.95;
constexpr double kLengthTolerance = 0.005;
// The game's default onset threshold (the custom-audio mode's 5 tenths).
constexpr float kOnsetThreshold = 0.5f;
// aubio's own tempo estimate reads 1 to 2.5% fast on any steady beat, a click track too (its
// comb filter leans about 0.6 hop short): it only has to name the tempo, not half or double.
constexpr double kEstimateShare = 0.03;

constexpr std::array<Mode, 3> kModes = {Mode::easy, Mode::normal, Mode::hard};
constexpr std::array<const char*, 3> kModeNames = {"easy", "normal", "hard"};

// The virtual backend, asking for decoded clips so their samples can be analysed.
class SampleKeepingBackend : public eng::VirtualAudioBackend {
public:
    bool needsSamples() const override { return true; }
};

struct TrackFacts {
    double seconds = 0;
    eng::OnsetAnalysis analysis;
};

// What the tests need of one song, gathered once: the engine that read it is gone by then.
struct SongFacts {
    std::string id;
    bool inBuild = true;
    bool fromMap = false;  // charts and clips came from the song's map
    int manifestBpm = 0;
    double instSeconds = 0, voicesSeconds = 0;  // as the manifest says
    std::array<std::optional<tap::LevelData>, 3> charts;
    std::optional<TrackFacts> inst, voices;
};

std::vector<float> monoOf(const eng::AudioClip& clip) {
    const auto samples = clip.samples();
    const auto channels = static_cast<std::size_t>(clip.channels());
    std::vector<float> mono(static_cast<std::size_t>(clip.frames()));
    for (std::size_t f = 0; f < mono.size(); ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += samples[f * channels + c];
        mono[f] = sum / static_cast<float>(channels) / 32768.0f;
    }
    return mono;
}

std::optional<TrackFacts> analyse(const std::shared_ptr<const eng::AudioClip>& clip) {
    if (!clip || !clip->hasSamples()) return std::nullopt;
    return TrackFacts{clip->length(), eng::OnsetAnalysis::analyse(monoOf(*clip), clip->sampleRate(), kOnsetThreshold)};
}

// Reads the whole demo content through a headless engine, as the game would.
class DemoReader {
public:
    DemoReader() {
        tap::registerContentComponents();
        eng::installAudio(engine_, std::make_unique<SampleKeepingBackend>());
        engine_.createObject("Level")->add<tap::LevelController>();
    }

    std::vector<SongFacts> read() {
        std::vector<SongFacts> songs;
        const auto catalogue = tap::SongCatalogue::load(engine_.content());
        const auto manifest = engine_.content().loadData("data/DemoManifest");
        if (!catalogue || !manifest) return songs;
        for (const auto& song : catalogue->listSong) songs.push_back(readSong(*song, manifest->json));
        return songs;
    }

private:
    SongFacts readSong(const tap::Song& song, const eng::Json& manifest) {
        SongFacts facts;
        facts.id = song.id;
        facts.inBuild = song.isIncludeInBuild;
        for (const auto& entry : manifest["songs"])
            if (entry["id"] == song.id) {
                facts.manifestBpm = entry["bpm"].get<int>();
                facts.instSeconds = entry["instSeconds"].get<double>();
                facts.voicesSeconds = entry["voicesSeconds"].get<double>();
            }
        if (!song.isIncludeInBuild && !mountPack(song.weekId)) return facts;

        const tap::MapData* map = loadMap(song.id);
        facts.fromMap = map && !map->noteDatas.empty() && map->musicInst;
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            tap::LevelController::ins.get()->gameDifficultMode = kModes[i];
            const std::string suffix = kModes[i] == Mode::normal ? "" : std::string("-") + kModeNames[i];
            facts.charts[i] = tap::LevelData::Load(song.id, song.GetFileId() + suffix, map);
        }
        facts.inst = analyse(map && map->musicInst ? map->musicInst : musicClip(song.GetInstFileName()));
        facts.voices = analyse(map && map->musicVoice ? map->musicVoice : musicClip(song.GetVoicesFileName()));
        return facts;
    }

    bool mountPack(const std::string& weekId) {
        if (packs_.count(weekId)) return packs_[weekId] != nullptr;
        // The generator writes the packs beside the content folder.
        const fs::path zip = engine_.content().baseRoot().parent_path() / "packs" / (weekId + ".zip");
        packs_[weekId] =
            eng::AssetPack::mount(engine_.content(), weekId, zip, eng::AssetPack::cacheFolderIn(tmp_ / "data"));
        return packs_[weekId] != nullptr;
    }

    const tap::MapData* loadMap(const std::string& songId) {
        const auto map = engine_.content().loadTemplate("maps/" + songId);
        if (!map) return nullptr;
        eng::SceneObject* object = map->instantiate(engine_);
        return object ? object->get<tap::MapData>() : nullptr;
    }

    std::shared_ptr<const eng::AudioClip> musicClip(const std::string& fileName) {
        return tap::AudioClipField::loadNow(engine_, "MusicData/" + fileName);
    }

    static eng::EngineConfig config(const fs::path& dataDir) {
        eng::EngineConfig c = test::headless();
        c.dataDir = dataDir;
        fs::create_directories(dataDir);
        return c;
    }

    test::TempFolder tmp_;
    eng::Engine engine_{config(tmp_ / "data")};
    std::map<std::string, std::shared_ptr<eng::AssetPack>> packs_;
};

// A chart row with the lane and side it is played on.
struct Note {
    double start = 0, length = 0;
    int noteId = 0;
    bool player = false;
};

std::vector<Note> notesOf(const tap::LevelData& chart) {
    std::vector<Note> notes;
    for (const auto& segment : chart.segments)
        for (const auto& group : segment.notes)
            for (const auto& row : group) notes.push_back({row.start_time, row.length, row.note_id, row.mustHitSection});
    return notes;
}

bool heardNear(const std::vector<eng::Onset>& onsets, double time) {
    const auto after = std::lower_bound(onsets.begin(), onsets.end(), time - kOnsetWindow,
                                        [](const eng::Onset& o, double t) { return o.time < t; });
    return after != onsets.end() && after->time <= time + kOnsetWindow;
}

class DemoContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { songs_ = new std::vector<SongFacts>(DemoReader().read()); }
    static void TearDownTestSuite() {
        delete songs_;
        songs_ = nullptr;
    }

    static const std::vector<SongFacts>& songs() { return *songs_; }

    // Runs `check` on every chart that loaded, with the song and difficulty in any failure.
    template <class Check>
    static void forEachChart(Check check) {
        for (const SongFacts& song : songs())
            for (std::size_t i = 0; i < song.charts.size(); ++i) {
                if (!song.charts[i]) continue;
                const std::string name = song.id + "-" + kModeNames[i];
                SCOPED_TRACE(name);
                check(song, *song.charts[i], name);
            }
    }

private:
    static inline std::vector<SongFacts>* songs_ = nullptr;
};

TEST_F(DemoContent, EverySongHasItsChartsTracksAndManifestEntry) {
    ASSERT_GE(songs().size(), 6u);
    bool anyPackSong = false;
    for (const SongFacts& song : songs()) {
        SCOPED_TRACE(song.id);
        EXPECT_GT(song.manifestBpm, 0) << "no manifest entry";
        for (std::size_t i = 0; i < song.charts.size(); ++i)
            EXPECT_TRUE(song.charts[i].has_value()) << kModeNames[i] << " chart did not load";
        EXPECT_TRUE(song.inst.has_value()) << "instrumental did not decode";
        EXPECT_TRUE(song.voices.has_value()) << "voices did not decode";
        if (!song.inBuild) {
            anyPackSong = true;
            EXPECT_TRUE(song.fromMap) << "a pack song's map carries its charts and clips";
        }
    }
    EXPECT_TRUE(anyPackSong);
}

TEST_F(DemoContent, ChartsKeepTheRulesOfTheChartWalk) {
    forEachChart([](const SongFacts& song, const tap::LevelData& chart, const std::string&) {
        EXPECT_EQ(chart.bpm, song.manifestBpm);
        EXPECT_FALSE(chart.segments.empty());
        int rows = 0;
        double lastGroup = -1;
        for (const auto& segment : chart.segments) {
            EXPECT_FALSE(segment.notes.empty());
            for (const auto& group : segment.notes) {
                ASSERT_FALSE(group.empty());
                EXPECT_FALSE(group.front().notes.empty()) << "head row at " << group.front().start_time;
                EXPECT_GE(group.front().start_time, lastGroup);
                lastGroup = group.front().start_time;
                for (const auto& row : group) EXPECT_EQ(row.start_time, group.front().start_time);
                rows += static_cast<int>(group.size());
            }
        }
        EXPECT_EQ(chart.numNote, rows) << "every row is spawned and the last one is flagged";
    });
}

TEST_F(DemoContent, NotesArePlayable) {
    forEachChart([](const SongFacts& song, const tap::LevelData& chart, const std::string&) {
        const std::vector<Note> notes = notesOf(chart);
        std::array<const Note*, 4> lastInLane{};
        double lastStart = -1;
        for (const Note& note : notes) {
            if (note.player) {
                EXPECT_TRUE(note.noteId >= 0 && note.noteId <= 3) << "id " << note.noteId;
            }
            EXPECT_GE(note.length, 0);
            EXPECT_LE(note.start + note.length, song.instSeconds - kEndMargin) << "note at " << note.start;
            if (note.start != lastStart) {
                EXPECT_GE(note.start - lastStart, kNoteSpacing) << "note at " << note.start;
            }
            lastStart = note.start;
            const int lane = ((note.noteId % 4) + 4) % 4;
            if (const Note* before = lastInLane[static_cast<std::size_t>(lane)]) {
                EXPECT_GE(note.start, before->start + before->length + kLaneGap)
                    << "lane " << lane << " at " << note.start;
            }
            lastInLane[static_cast<std::size_t>(lane)] = &note;
        }
    });
}

TEST_F(DemoContent, SectionsAlternateSidesStartingWithTheOpponent) {
    forEachChart([](const SongFacts&, const tap::LevelData& chart, const std::string&) {
        bool player = true;
        for (const auto& segment : chart.segments) {
            player = !player;
            for (const auto& group : segment.notes)
                for (const auto& row : group) EXPECT_EQ(row.mustHitSection, player) << "row at " << row.start_time;
        }
        EXPECT_TRUE(player) << "the player has the last word";
    });
}

TEST_F(DemoContent, HarderChartsAreDenserAndHardHasChordsAndHolds) {
    for (const SongFacts& song : songs()) {
        SCOPED_TRACE(song.id);
        if (!song.charts[0] || !song.charts[1] || !song.charts[2]) continue;
        EXPECT_LT(notesOf(*song.charts[0]).size(), notesOf(*song.charts[1]).size());
        EXPECT_LT(notesOf(*song.charts[1]).size(), notesOf(*song.charts[2]).size());
        int chords = 0;
        for (const auto& segment : song.charts[2]->segments)
            for (const auto& group : segment.notes) chords += group.size() > 1;
        const auto hard = notesOf(*song.charts[2]);
        EXPECT_GT(chords, 0);
        EXPECT_TRUE(std::any_of(hard.begin(), hard.end(), [](const Note& n) { return n.length > 0; }));
    }
}

TEST_F(DemoContent, TracksLastAsLongAsTheManifestSays) {
    for (const SongFacts& song : songs()) {
        SCOPED_TRACE(song.id);
        ASSERT_TRUE(song.inst && song.voices);
        EXPECT_NEAR(song.inst->seconds, song.instSeconds, kLengthTolerance);
        EXPECT_NEAR(song.voices->seconds, song.voicesSeconds, kLengthTolerance);
    }
}

TEST_F(DemoContent, EveryNoteIsSungWhenItReachesTheLine) {
    forEachChart([](const SongFacts& song, const tap::LevelData& chart, const std::string& name) {
        if (!song.voices) return;
        const auto& onsets = song.voices->analysis.onsets();
        const std::vector<Note> notes = notesOf(chart);
        ASSERT_FALSE(notes.empty());
        std::size_t heard = 0;
        for (const Note& note : notes) heard += heardNear(onsets, note.start + kNoteLead);
        const double share = static_cast<double>(heard) / static_cast<double>(notes.size());
        RecordProperty(name + "-sung-percent", std::to_string(share * 100));
        EXPECT_GE(share, kSungShare);
    });
}

// The beat the game ticks to (and the characters bob to) is the one heard: the band hits
// every beat of the chart's tempo while anyone sings. Over a minute and more this pins the
// tempo far closer than a beat per minute: at 1 bpm off the beats drift out of the window
// within seconds.
TEST_F(DemoContent, TheBandHitsEveryBeatOfTheChartTempo) {
    for (const SongFacts& song : songs()) {
        SCOPED_TRACE(song.id);
        if (!song.inst || !song.charts[1] || song.manifestBpm <= 0) continue;
        const std::vector<Note> notes = notesOf(*song.charts[1]);
        ASSERT_FALSE(notes.empty());
        const double singingEnds = notes.back().start + notes.back().length + kNoteLead;
        const double beat = 60.0 / song.manifestBpm;
        std::size_t beats = 0, heard = 0;
        for (int n = 0; n * beat + kNoteLead <= singingEnds; ++n, ++beats)
            heard += heardNear(song.inst->analysis.onsets(), n * beat + kNoteLead);
        const double share = static_cast<double>(heard) / static_cast<double>(beats);
        RecordProperty(song.id + "-beats-heard-percent", std::to_string(share * 100));
        EXPECT_GE(share, kSungShare);
    }
}

TEST_F(DemoContent, AubioHearsTheChartTempoNotHalfOrDoubleIt) {
    for (const SongFacts& song : songs()) {
        SCOPED_TRACE(song.id);
        if (!song.inst) continue;
        const float estimate = song.inst->analysis.bpm();
        RecordProperty(song.id + "-aubio-bpm", std::to_string(estimate));
        EXPECT_NEAR(estimate, song.manifestBpm, song.manifestBpm * kEstimateShare);
    }
}

} // namespace

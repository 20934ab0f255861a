/*
 * Adds timed events to a copy of a demo stage, plays the battle on it and checks the frame in
 * which each event fires. The altered stage is written to a temporary content folder and mounted
 * before the battle loads. Firings are then read from the engine's log, by counting one message at
 * the end of each frame.
 */
#include "BattleFlowFixture.h"

#include "engine/Log.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kFired = "Trigger Sample Event";

// Neon Alley's stage with an event chart: a child "Events" carries the note-event dispatcher and
// a DataEventHandler whose marks at `marksMs` (hero side, id 1, tag "flow") run SampleEvent.
eng::Json stageWithEventChart(const std::filesystem::path& demoMap, const std::vector<int>& marksMs) {
    std::ifstream in(demoMap);
    std::stringstream text;
    text << in.rdbuf();
    eng::Json map;
    std::string error;
    EXPECT_TRUE(eng::parseJson(text.str(), map, &error)) << error;

    eng::Json marks = eng::Json::array();
    // A mark is time, id and tag; the id and tag have to match the item's `noteID` and `noteTag`
    // below for its call to run.
    for (int ms : marksMs) marks.push_back(eng::Json::array({ms, 1, "flow"}));
    const eng::Json chart = {{"song", {{"notes", {{{"mustHitSection", true}, {"sectionNotes", marks}}}}}}};
    const eng::Json item = {{"eventType", 2},
                            {"noteID", 1},
                            {"noteTag", "flow"},
                            {"mustHitSection", true},
                            {"onFire", {{{"target", "#/Events"}, {"call", "SampleEvent"}}}}};
    const eng::Json events = {
        {"name", "Events"},
        {"components", eng::Json::array({{{"type", "Qor.EventHandler"}},
                                         {{"type", "DataEventHandler"},
                                          {"asset", chart},
                                          {"listNoteEvents", eng::Json::array({item})}}})}};
    // Appended to the stage's existing children; the "#/Events" target above refers to this object
    // by name.
    map["children"].push_back(events);
    return map;
}

class EventChartFlow : public test::BattleFlowFixture {};

// Each mark fires once, in the first frame whose song time is past it.
TEST_F(EventChartFlow, TheStagesEventChartFiresAtItsSongTimes) {
    const std::vector<int> marksMs = {5000, 13500};
    // Made here rather than by start(), because the content has to be mounted before the battle
    // loads.
    makeEngine();
    tmp.write("content/maps/neon_alley.tmpl",
              stageWithEventChart(engine->content().baseRoot() / "maps" / "neon_alley.tmpl", marksMs).dump());
    engine->content().mount(tmp / "content");

    ASSERT_TRUE(start("neon_alley", "normal", 0.0));
    struct Firing {
        float before;  // the song time of the frame before
        float at;
    };
    std::vector<Firing> firings;
    float previous = 0;
    test::BattleFlowFixture::FrameWatch watch(*engine, [&] {
        // Two firings in one frame become two entries with the same times.
        const float now = songTime();
        while (static_cast<int>(firings.size()) < engine->log().count(kFired)) firings.push_back({previous, now});
        // Updated last, so that a firing is stored with the time of the frame before it.
        previous = now;
    });
    ASSERT_TRUE(stepUntilSongTime(20));

    // Fails on a repeated firing as well as on a missed one.
    ASSERT_EQ(firings.size(), marksMs.size());
    for (std::size_t i = 0; i < marksMs.size(); ++i) {
        const float mark = static_cast<float>(marksMs[i]) / 1000;
        EXPECT_GT(firings[i].at, mark) << marksMs[i];
        EXPECT_LE(firings[i].before, mark) << marksMs[i] << ": fired in the first frame past it";
    }
}

} // namespace

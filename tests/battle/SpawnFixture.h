#pragma once
#include "BattleSceneFixture.h"

#include "battle/BoxBase.h"
#include "content/NoteMappingData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

// The battle scene with its chart and audio loaded and note generation allowed, still in the
// countdown: nothing scrolls or spawns by itself, so a test sets the clocks and calls the
// spawner directly.
class SpawnFixture : public BattleSceneFixture {
protected:
    static constexpr float kSpeed = 8.0f;

    // A one-segment chart of `groups`; `numNote` overrides its row count when given.
    void prepare(const std::vector<std::vector<eng::Json>>& groups, int numNote = -1) {
        eng::Json chart = chartOf(groups);
        if (numNote >= 0) chart["num_note"] = numNote;
        buildBattle(chart);
        ASSERT_TRUE(stepUntil([&] { return music->CanGenerateNextNote(); }, 30));
        ASSERT_EQ(controller->gameState, tap::GameState::PREPARING);
        ASSERT_FLOAT_EQ(controller->boxSpeed, kSpeed);
    }

    // One spawner call with the scroll clock and the horizon set.
    void spawn(float horizon, float scroll = 0) {
        controller->timeScroll = scroll;
        controller->timeGenerate = horizon;
        controller->GenerateChartNotes();
    }

    // The notes in play, in spawn order.
    std::vector<tap::BoxBase*> notes() const {
        std::vector<tap::BoxBase*> out;
        for (const auto& child : controller->boxsContainer->children())
            if (auto* box = child->get<tap::BoxBase>(); box && child->activeSelf()) out.push_back(box);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->boxID < b->boxID; });
        return out;
    }

    // Container-local spawn height of a note of chart time `start`.
    static float spawnHeight(float scroll, float horizon, float start, float delayMs = 0) {
        return kSpeed * (scroll - horizon + dueTime(start) + delayMs / 1000) + kLaneY;
    }

    // Note objects ever made and still there, in use or free.
    std::size_t objectsMade() const { return controller->boxsContainer->childCount(); }

    int errorLines(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine.log().lines())
            if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    static bool inPool(const tap::ObjectPool& pool, const tap::BoxBase& box) {
        return std::ranges::any_of(pool.used(), [&](const auto& obj) { return obj.get() == &box.object(); });
    }

    // A note template of its own name, so a test can tell which template a note came from.
    std::shared_ptr<const eng::Template> noteTemplate(const std::string& name) {
        engine.content().addTemplate("test/" + name,
                                     eng::Json{{"name", name},
                                               {"components", eng::Json::array({eng::Json{{"type", "BoxBase"}}})}});
        return engine.content().loadTemplate("test/" + name);
    }

    // Gives the map a note mapping; returns it for the test to fill.
    tap::NoteMappingData& useMapping() {
        auto mapping = std::make_shared<tap::NoteMappingData>();
        map->noteMappingData = mapping;
        return *mapping;
    }
};

// A row with a note tag, as charts write it (a JSON text).
inline eng::Json taggedRow(float start, int id, bool player, const eng::Json& tag, float length = 0) {
    eng::Json row = noteRow(start, id, player, length);
    row["note_tag"] = tag;
    return row;
}

} // namespace test

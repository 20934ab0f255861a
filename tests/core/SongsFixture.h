#pragma once
#include "core/CoreComponents.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "core/SongData.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A headless engine whose content is the shipped assets plus a mounted folder for small
// catalogues written by the test.
class SongsTest : public ::testing::Test {
protected:
    SongsTest() {
        tap::registerCoreComponents();
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        std::filesystem::create_directories(tmp / "content");
        engine->content().mount(tmp / "content");
    }
    ~SongsTest() override {
        engine.reset();
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
    }

    // Writes the content file "<path>.json".
    void writeData(const std::string& path, const eng::Json& json) {
        tmp.write("content/" + path + ".json", json.dump());
        // A mount again empties the cache, so the new file is read.
        engine->content().mount(tmp / "content");
    }

    // "data/<name>" with these songs (id, catalogue week); the singer is "<id> singer".
    void writeCatalogue(const std::string& name, const std::vector<std::pair<std::string, int>>& songs) {
        eng::Json list = eng::Json::array();
        for (const auto& [id, week] : songs)
            list.push_back(eng::Json{{"id", id}, {"songName", id}, {"singer", id + " singer"}, {"week", week}});
        writeData("data/" + name, eng::Json{{"listSong", list}});
    }

    // Activates a scene holding one LevelController; an empty path leaves that field unset.
    void loadLevelScene(const std::string& scene, const std::string& songData,
                        const std::string& eventSongData = "") {
        eng::Json level = {{"type", "LevelController"}};
        if (!songData.empty()) level["songData"] = "res:" + songData;
        if (!eventSongData.empty()) level["eventSongData"] = "res:" + eventSongData;
        const std::string templatePath = "test/" + scene;
        engine->content().addTemplate(templatePath, eng::Json{{"name", "Level"}, {"components", {level}}});
        engine->scenes().add(scene, [templatePath](eng::Engine& e) {
            e.content().loadTemplate(templatePath)->instantiate(e);
        });
        engine->scenes().load(scene);
        engine->step();
    }

    tap::LevelController& level() {
        tap::LevelController* ins = tap::LevelController::ins.get();
        if (!ins) throw std::runtime_error("no level selection");
        return *ins;
    }

    // A whole line of exactly this text and level.
    bool logged(eng::LogLevel level, const std::string& text) const {
        for (const eng::LogLine& line : engine->log().lines())
            if (line.level == level && line.text == text) return true;
        return false;
    }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<tap::Song>>& songs) {
        std::vector<std::string> out;
        for (const auto& s : songs) out.push_back(s->id);
        return out;
    }

    static std::vector<int> weeks(const std::vector<std::shared_ptr<tap::Song>>& songs) {
        std::vector<int> out;
        for (const auto& s : songs) out.push_back(s->week);
        return out;
    }

    TempFolder tmp;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(headless());
};

} // namespace test

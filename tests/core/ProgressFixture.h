#pragma once
#include "core/CoreComponents.h"
#include "core/GameConstants.h"
#include "core/GameStatic.h"
#include "core/ISongList.h"
#include "core/LevelController.h"
#include "engine/ComponentTypes.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Stands in for the free-play list: counts the reloads it is asked for.
class CountingSongList : public eng::Component, public tap::ISongList {
public:
    void reload() override { ++reloads; }
    int reloads = 0;
};

// What the first scene of one launch holds. An empty catalogue path leaves that field unset.
struct MenuScene {
    bool withLevel = true;
    std::string levelCatalogue = "data/SongData";
    bool withFacade = true;
    std::string facadeCatalogue = "data/SongData";
    bool withList = false;
};

// Launches of the game on one data folder: each launch is a fresh engine whose first scene,
// built from templates, holds the level selection and the saved progress. Small catalogues
// are content of a mounted folder, next to the shipped one.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        tap::registerCoreComponents();
        static const bool registered = (eng::ComponentTypes::add<CountingSongList>("CountingSongList"), true);
        (void)registered;
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        std::filesystem::create_directories(tmp / "content");
    }
    ~ProgressTest() override {
        engine.reset();
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
    }

    eng::EngineConfig config() const {
        eng::EngineConfig c = headless();
        c.dataDir = tmp / "data";
        return c;
    }

    // Adds "data/<name>" with these songs (id, catalogue week) to the mounted content.
    void writeCatalogue(const std::string& name, const std::vector<std::pair<std::string, int>>& songs) {
        eng::Json list = eng::Json::array();
        for (const auto& [id, week] : songs) list.push_back(eng::Json{{"id", id}, {"songName", id}, {"week", week}});
        tmp.write("content/data/" + name + ".json", eng::Json{{"listSong", list}}.dump());
    }

    // The roots of the first scene: "Level" with the level selection and "Menu" with the
    // facade ("Menu/Progress") and the free-play list ("Menu/List"), as far as asked for.
    static std::vector<eng::Json> menuRoots(const MenuScene& scene) {
        std::vector<eng::Json> roots;
        if (scene.withLevel) {
            eng::Json level = {{"type", "LevelController"}};
            if (!scene.levelCatalogue.empty()) level["songData"] = "res:" + scene.levelCatalogue;
            roots.push_back(eng::Json{{"name", "Level"}, {"components", eng::Json::array({level})}});
        }
        eng::Json children = eng::Json::array();
        if (scene.withFacade) {
            eng::Json facade = {{"type", "GameStatic"}};
            if (!scene.facadeCatalogue.empty()) facade["songData"] = "res:" + scene.facadeCatalogue;
            if (scene.withList) facade["listSongController"] = "#/List";
            children.push_back(eng::Json{{"name", "Progress"}, {"components", eng::Json::array({facade})}});
        }
        if (scene.withList)
            children.push_back(eng::Json{{"name", "List"},
                                         {"components", eng::Json::array({eng::Json{{"type", "CountingSongList"}}})}});
        roots.push_back(eng::Json{{"name", "Menu"}, {"children", children}});
        return roots;
    }

    // The facade's own fields among the roots of menuRoots.
    static eng::Json& facadeFields(std::vector<eng::Json>& roots) {
        return roots.back()["children"][0]["components"][0];
    }

    // Ends the running launch, if any, and starts the game again with this first scene.
    eng::Engine& launch(const MenuScene& scene = {}) { return launchWith(menuRoots(scene)); }

    eng::Engine& launchWith(std::vector<eng::Json> roots) {
        engine.reset();
        engine = std::make_unique<eng::Engine>(config());
        engine->content().mount(tmp / "content");
        addScene("Menu", std::move(roots));
        engine->start("Menu");
        engine->step();
        return *engine;
    }

    void addScene(const std::string& name, std::vector<eng::Json> roots) {
        engine->scenes().add(name, [name, roots = std::move(roots)](eng::Engine& e) {
            for (const eng::Json& root : roots) eng::Template("test/" + name, root).instantiate(e);
        });
    }

    // Settings written by an earlier version of the game, before the next launch.
    void storeBeforeLaunch(const std::map<std::string, int>& values) {
        engine.reset();
        eng::Engine earlier(config());
        for (const auto& [key, value] : values) earlier.settings().setInt(key, value);
    }

    // Ends the running launch and wipes the data folder, as a new install would.
    void reinstall() {
        engine.reset();
        std::filesystem::remove_all(tmp / "data");
    }

    eng::Settings& settings() { return engine->settings(); }

    tap::GameStatic& facade() {
        EXPECT_TRUE(tap::GameStatic::ins) << "no saved-progress facade woke";
        return *tap::GameStatic::ins;
    }

    TempFolder tmp;
    std::unique_ptr<eng::Engine> engine;
};

} // namespace test

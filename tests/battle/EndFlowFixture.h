#pragma once
#include "BattleSceneFixture.h"

#include "battle/GameUI.h"
#include "core/AudioManager2.h"
#include "engine/AudioChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace test {

// The battle scene with what the animation sequences and end flows reach: a sound service
// with its music channel, HUD objects on the GameUI (skip button, one HUD item, results
// panel) and map entries made in the test.
class EndFlowFixture : public BattleSceneFixture {
protected:
    static constexpr double kDt = 1.0 / 60;

    EndFlowFixture() {
        eng::SceneObject* sound = engine.createObject("AudioManager");
        bgm = sound->add<eng::AudioChannel>();
        audio = sound->add<tap::AudioManager2>();
    }

    // buildBattle with the scene's own map (no map from content) and the HUD wired; `lists`
    // runs before the first frame to fill the map's sequences.
    void build(const std::function<void()>& lists = {}, BattleSetup setup = {}) {
        buildBattle(chartOf({{noteRow(0, 0, true)}}), setup, [&] {
            controller->background = {};
            wireHud();
            if (lists) lists();
        });
    }

    // An inactive entry under the map whose animator plays one state of `clipSeconds` at
    // `speed`; a clip length of 0 gives the state no clip.
    eng::Ref<eng::SceneObject> animatedEntry(const std::string& name, double clipSeconds, float speed) {
        const std::string clip = "anim/" + name + "Clip";
        eng::Json state = {{"name", "Play"}, {"speed", speed}};
        if (clipSeconds > 0) {
            tmp.write("content/" + clip + ".json", eng::Json{{"length", clipSeconds}}.dump());
            state["clip"] = "res:" + clip;
        }
        tmp.write("content/anim/" + name + ".json", eng::Json{{"states", eng::Json::array({state})}}.dump());
        return entry(name, eng::Json::array({eng::Json{{"type", "Animator"}, {"controller", "res:anim/" + name}}}));
    }
    // An inactive entry with no animator (a dialogue box or a video, which have no player yet).
    eng::Ref<eng::SceneObject> plainEntry(const std::string& name) { return entry(name, eng::Json::array()); }

    // Frames while `o` stays active, from the frame it is first seen active within `maxWait`
    // frames; -1 when it is not.
    int framesActive(const eng::Ref<eng::SceneObject>& o, int maxWait = 1200) {
        if (!stepUntil([&] { return o && o->activeSelf(); }, maxWait)) return -1;
        int frames = 0;
        while (o && o->activeSelf() && frames < 1200) {
            engine.step();
            ++frames;
        }
        return frames;
    }
    static int framesFor(double seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

    bool active(const eng::Ref<eng::SceneObject>& o) const { return o && o->activeSelf(); }
    bool hudShown() const { return active(hudItem); }
    bool resultsShown() const { return active(results); }
    bool skipShown() const { return active(skipButton); }

    eng::Ref<eng::AudioChannel> bgm;
    eng::Ref<tap::AudioManager2> audio;
    eng::Ref<tap::GameUI> ui;
    eng::Ref<eng::SceneObject> skipButton;
    eng::Ref<eng::SceneObject> hudItem;
    eng::Ref<eng::SceneObject> results;

private:
    eng::Ref<eng::SceneObject> entry(const std::string& name, const eng::Json& components) {
        const std::string path = "test/Entry" + name;
        engine.content().addTemplate(path, eng::Json{{"name", name}, {"active", false}, {"components", components}});
        return engine.content().loadTemplate(path)->instantiate(engine, &map->object());
    }

    void wireHud() {
        ui = controller->gameUI;
        eng::SceneObject& layer = ui->object();
        skipButton = engine.createObject("Skip", &layer);
        skipButton->setActive(false);
        hudItem = engine.createObject("ScoreLine", &layer);
        results = engine.createObject("Results", &layer);
        results->setActive(false);
        ui->gButtonSkip = skipButton;
        ui->listStartGame = {hudItem};
        ui->gGameResult = results;
    }
};

} // namespace test

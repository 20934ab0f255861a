#pragma once
#include "content/Character.h"
#include "content/ContentComponents.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// A headless engine with a singer's rig in its content: "anim/singer" has the trigger "Idle",
// "Sing0".."Sing5" (no 6 or 7), all sixteen "SingLongStart<i>" / "SingLongEnd<i>",
// "MissNote0".."MissNote3", and the floats "IdleSpeed" and "SingLongSpeed0".."SingLongSpeed3";
// it has one state and no transitions, so a trigger stays set until it is reset.
// Clips: "anim/idle" lasts 1 s, "anim/hold0" 0.5 s, "anim/hold1" 0.25 s.
class StageTest : public ::testing::Test {
protected:
    StageTest() {
        tap::registerContentComponents();
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        eng::Json parameters = eng::Json::array();
        const auto add = [&](const std::string& name, const char* type) {
            parameters.push_back(eng::Json{{"name", name}, {"type", type}});
        };
        add("Idle", "trigger");
        add("IdleSpeed", "float");
        for (int i = 0; i < 8; ++i) {
            if (i < 6) add("Sing" + std::to_string(i), "trigger");
            add("SingLongStart" + std::to_string(i), "trigger");
            add("SingLongEnd" + std::to_string(i), "trigger");
            if (i < 4) add("MissNote" + std::to_string(i), "trigger");
            if (i < 4) add("SingLongSpeed" + std::to_string(i), "float");
        }
        tmp.write(
            "anim/singer.json",
            eng::Json{{"parameters", parameters}, {"states", eng::Json::array({eng::Json{{"name", "Idle"}}})}}.dump());
        tmp.write("anim/idle.json", R"({"length": 1})");
        tmp.write("anim/hold0.json", R"({"length": 0.5})");
        tmp.write("anim/hold1.json", R"({"length": 0.25})");
        engine.content().mount(tmp.path());
    }
    ~StageTest() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    // A character object on the rig, drawn by a white renderer; `fields` adds to its Character entry.
    static eng::Json character(const std::string& name, const eng::Json& fields = eng::Json::object()) {
        eng::Json entry = {{"type", "Character"}, {"idleClip", "res:anim/idle"}};
        entry.update(fields);
        return eng::Json{
            {"name", name},
            {"components", eng::Json::array({eng::Json{{"type", "Animator"}, {"controller", "res:anim/singer"}},
                                             eng::Json{{"type", "SpriteRenderer"}, {"color", {1, 1, 1, 1}}}, entry})}};
    }

    // Builds `tree` as a root of the scene and lets it start.
    eng::SceneObject* build(const eng::Json& tree) {
        eng::SceneObject* root = eng::Template("test/Stage", tree).instantiate(engine);
        engine.step();
        return root;
    }

    // A sprite of width × height world units standing on its pivot (bottom centre).
    static std::shared_ptr<const eng::Sprite> standingSprite(float width, float height) {
        auto s = std::make_shared<eng::Sprite>();
        s->width = width * 100;
        s->height = height * 100;
        s->pivot = {0.5f, 0};
        return s;
    }

    static tap::Character& characterOf(eng::SceneObject* o) { return *o->get<tap::Character>(); }

    // The triggers of the rig that are set, in parameter order; they are reset afterwards.
    static std::vector<std::string> takeTriggers(eng::Animator& animator) {
        std::vector<std::string> set;
        for (const auto& p : animator.controller()->parameters())
            if (p.type == eng::AnimatorParameterType::Trigger && animator.getBool(p.name)) {
                set.push_back(p.name);
                animator.resetTrigger(p.name);
            }
        return set;
    }

    TempFolder tmp;
    eng::Engine engine{headless()};
};

} // namespace test

#pragma once
#include "core/CoreComponents.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// A headless engine whose content also holds a small rig: "anim/rig" has the trigger "Hit"
// (Idle, then Sing once hit), "anim/plain" only "Other"; the clip "anim/pop" lasts 1 s.
class TriggerFixture : public ::testing::Test {
protected:
    TriggerFixture() {
        tap::registerCoreComponents();
        tmp.write("anim/rig.json", R"({"parameters": [{"name": "Hit", "type": "trigger"}], "default": "Idle",
            "states": [{"name": "Idle"}, {"name": "Sing"}],
            "transitions": [{"from": "any", "to": "Sing", "conditions": [{"parameter": "Hit", "mode": "if"}]}]})");
        tmp.write("anim/plain.json", R"({"parameters": [{"name": "Other", "type": "trigger"}],
            "states": [{"name": "Idle"}]})");
        tmp.write("anim/pop.json", R"({"length": 1,
            "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]})");
        engine.content().mount(tmp.path());
    }

    // Builds `tree` and lets it start.
    eng::SceneObject* build(const std::string& tree) {
        eng::SceneObject* root = eng::Template("test/Triggers", eng::Json::parse(tree)).instantiate(engine);
        engine.step();
        return root;
    }

    TempFolder tmp;
    eng::Engine engine{headless()};
};

} // namespace test

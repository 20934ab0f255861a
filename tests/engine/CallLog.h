#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"

#include <string>
#include <vector>

namespace test {

// Shared list of lifecycle calls, written by Probe components.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Records each lifecycle step as "<tag>.<step>".
class Probe : public eng::Component {
public:
    explicit Probe(std::string tag = "p", int priority = 0) : tag_(std::move(tag)), priority_(priority) {}
    int wakePriority() const override { return priority_; }
    const std::string& tag() const { return tag_; }
    int steps = 0;

protected:
    void onWake() override { calls().push_back(tag_ + ".wake"); }
    void onEnable() override { calls().push_back(tag_ + ".enable"); }
    void onStart() override { calls().push_back(tag_ + ".start"); }
    void onStep() override {
        ++steps;
        calls().push_back(tag_ + ".step");
    }
    void onLateStep() override { calls().push_back(tag_ + ".late"); }
    void onDisable() override { calls().push_back(tag_ + ".disable"); }
    void onDestroy() override { calls().push_back(tag_ + ".destroy"); }
    void onAppPause(bool p) override { calls().push_back(tag_ + (p ? ".pause" : ".resume")); }

private:
    std::string tag_;
    int priority_;
};

inline eng::EngineConfig headless() {
    eng::EngineConfig c;
    c.headless = true;
    return c;
}

} // namespace test

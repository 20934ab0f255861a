#pragma once
#include "engine/AsyncOp.h"

#include <string>

namespace eng {

// A background scene load. Progress climbs to 0.9 while the scene is prepared;
// the scene activates only once activation is allowed, and the operation is done
// only after it has activated.
class SceneLoadOp : public AsyncOp {
public:
    explicit SceneLoadOp(std::string scene) : scene_(std::move(scene)) {}

    const std::string& scene() const { return scene_; }
    bool activationAllowed() const { return allowed_; }
    void allowActivation(bool allow = true) { allowed_ = allow; }
    // The scene name was unknown, or a later load replaced this one. Such an
    // operation reads done so that nobody waits on it forever.
    bool failed() const { return failed_; }
    bool discarded() const { return discarded_; }

private:
    friend class Scenes;
    std::string scene_;
    bool allowed_ = true;
    bool failed_ = false;
    bool discarded_ = false;
    int framesLeft_ = 0;
};

} // namespace eng

#pragma once
#include "engine/SceneLoadOp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class Scene;

// Named scenes, each built by a function, and the loads between them.
class Scenes {
public:
    using Builder = std::function<void(Engine&)>;

    Scenes(Engine& engine, int backgroundLoadFrames) : engine_(engine), loadFrames_(backgroundLoadFrames) {}

    void add(std::string name, Builder build);
    bool has(std::string_view name) const;

    // Activates the scene at the start of the next frame. Replaces any pending
    // load, held or not. An unknown name is logged and returns false.
    bool load(std::string_view name);
    // Prepares the scene over a few frames; it activates once the operation's
    // activation is allowed. An unknown name gives a failed operation.
    std::shared_ptr<SceneLoadOp> loadAsync(std::string_view name, bool allowActivation = true);

    // Name of the active scene ("" before the first load).
    const std::string& active() const { return activeName_; }
    bool loadPending() const { return !pendingDirect_.empty() || pendingAsync_ != nullptr; }

    // Frame phase: advances background loads and activates a due scene.
    void update(std::uint64_t frame);

private:
    friend class Engine;
    void discardPending();

    Engine& engine_;
    int loadFrames_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string activeName_;
    std::string pendingDirect_;
    std::uint64_t directRequestFrame_ = 0;
    std::shared_ptr<SceneLoadOp> pendingAsync_;
    std::uint64_t asyncRequestFrame_ = 0;
};

} // namespace eng

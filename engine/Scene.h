#pragma once
#include "engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

// The root objects of one loaded scene. The engine also keeps one persistent
// scene for objects kept across scene loads.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Root object by '/'-separated path of names ("Canvas/SafeArea").
    SceneObject* find(std::string_view path) const;

    // While a scene is being built its objects do not wake; they all wake in
    // scene order (by wake priority first) once the build is over.
    bool building() const { return building_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scenes;

    void adopt(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> release(SceneObject& root);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool building_ = false;
};

} // namespace eng

#pragma once
#include "engine/Ref.h"
#include "engine/Tracked.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class Engine;
class Scene;

// A node of the scene: a name, an own active flag, a local pose, ordered children
// and components. Owned by its parent or, for a root, by its scene.
class SceneObject : public Tracked {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enables or disables every component below synchronously, inside this call.
    void setActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    // Descendant by a '/'-separated path of child names ("SafeArea/Button").
    SceneObject* find(std::string_view path) const;
    // Reparents; keepWorld keeps the world pose, else the local values stay.
    // nullptr makes it a root of its scene.
    void setParent(SceneObject* parent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    bool isDescendantOf(const SceneObject& other) const;
    // "Root/Child/Name" from the scene root.
    std::string path() const;

    // Pose.
    const Pose& localPose() const { return local_; }
    Vec3 localPosition() const { return local_.position; }
    void setLocalPosition(Vec3 p) { local_.position = p; }
    Vec3 localScale() const { return local_.scale; }
    void setLocalScale(Vec3 s) { local_.scale = s; }
    float localRotationZ() const { return local_.rotationZ; }
    void setLocalRotationZ(float degrees) { local_.rotationZ = degrees; }
    Pose worldPose() const;
    Vec3 worldPosition() const { return worldPose().position; }
    void setWorldPosition(Vec3 p);
    float worldRotationZ() const { return worldPose().rotationZ; }
    Vec3 worldScale() const { return worldPose().scale; }

    // Components.
    template <typename T, typename... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) return t;
        return nullptr;
    }
    // First T on this object or below, depth first in hierarchy order.
    template <typename T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    // First T on this object or its nearest ancestor.
    template <typename T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }

    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;

    template <typename T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) out.push_back(t);
        for (auto& ch : children_) ch->template collect<T>(out, includeInactive);
    }
    static bool isGone(const Component& c);
    void refreshActive(bool parentActive);
    void setSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> detach();

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool tornDown_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Pose local_;
};

} // namespace eng

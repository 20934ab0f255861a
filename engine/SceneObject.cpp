/*
 * Implements the scene tree: lookup by path, active state, world pose, reparenting and sibling
 * order. A parent's or scene's list owns each node in it, so a move takes the owning pointer out
 * of one list and puts it into another. Changes of effective active state go to the engine's
 * lifecycle, after the flags of the whole subtree are up to date.
 */
#include "engine/SceneObject.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Defined here because deleting the owned components needs the complete Component type, which the
// header only declares.
SceneObject::~SceneObject() = default;

bool SceneObject::isGone(const Component& c) { return c.tornDown_; }

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    // Children already torn down are passed over, so a live one of the same name is found instead.
    for (auto& c : children_)
        if (c->name_ == name && !c->tornDown_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        // Drops the name just matched: "A/B" becomes "B", then empty, which ends the loop. An
        // empty path gives this object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || tornDown_) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool was = activeInHierarchy_;
    refreshActive(parentActive);
    // Under an inactive parent only the own flag changes, and the lifecycle is not called. It
    // takes effect when the parent becomes active.
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_)
        engine_->lifecycle().activateTrees({this});
    else
        engine_->lifecycle().deactivateTree(*this);
}

void SceneObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    // The children's own flags are left alone, so a child switched off by itself stays off when
    // its parent comes back.
    for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// Hands the owning pointer to the caller; dropping it destroys the object. scene_ is kept, and
// setParent uses it to choose the scene for a new root.
std::unique_ptr<SceneObject> SceneObject::detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        auto out = std::move(*it);
        sib.erase(it);
        parent_ = nullptr;
        return out;
    }
    return scene_ ? scene_->release(*this) : nullptr;
}

Pose SceneObject::worldPose() const {
    return parent_ ? parent_->worldPose().compose(local_) : local_;
}

void SceneObject::setWorldPosition(Vec3 p) {
    local_.position = parent_ ? parent_->worldPose().applyInverse(p) : p;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || tornDown_) return;
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        Log::error("Cannot parent {} under itself", path());
        return;
    }
    // Taken before detach, which clears parent_ and with it the old parent's part of the pose.
    const Pose world = worldPose();
    auto self = detach();
    // An object with neither parent nor scene has no list to leave, so it stays as it is.
    if (!self) return;
    if (parent) {
        parent_ = parent;
        self->setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        Scene* scene = scene_ ? scene_ : &engine_->activeScene();
        scene->adopt(std::move(self));
    }
    if (keepWorld) local_ = (parent_ ? parent_->worldPose() : Pose{}).relativeTo(world);
    // activeInHierarchy_ still holds the value from under the old parent, so a move between two
    // active parents makes no lifecycle call.
    const bool was = activeInHierarchy_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_)
            engine_->lifecycle().activateTrees({this});
        else
            engine_->lifecycle().deactivateTree(*this);
    }
}

std::size_t SceneObject::siblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    index = std::min(index, sib.size() - 1);
    if (from == index) return;
    // The pointer is moved out first, as erasing a filled slot would destroy the object. The index
    // is the final position: moving A to 2 in [A, B, C] leaves [B, C], and inserting at 2 gives
    // [B, C, A].
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::setAsLastSibling() {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    setSiblingIndex(sib.size() - 1);
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    // Called last, when the component knows its object and is in the list.
    engine_->lifecycle().componentAdded(*raw);
    return raw;
}

} // namespace eng

/*
 * Keeps the root objects of a scene, finding them by path and passing their ownership in and out.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace eng {

SceneObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss does not end the search: with two roots "A", "A/B" is
        // also looked for under the second.
        if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::adopt(std::unique_ptr<SceneObject> root) {
    root->setSceneRecursive(this);
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

} // namespace eng

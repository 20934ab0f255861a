#pragma once
#include "core/TypeName.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <memory>
#include <string_view>

namespace tap {

// A new copy of the overlay template at `path`, kept across scene loads, and the T on
// its root. None, logged, when the template or its T is missing: callers go on
// without the overlay rather than stop.
template <class T>
T* copyOverlay(std::string_view path) {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return nullptr;
    const std::shared_ptr<const eng::Template> overlay = engine->content().loadTemplate(path);
    if (!overlay) {
        eng::Log::error("{} template {} is missing; no overlay is shown", typeName<T>(), path);
        return nullptr;
    }
    eng::SceneObject* copy = overlay->instantiate(*engine);
    T* component = copy->get<T>();
    if (!component) {
        eng::Log::error("{} template {} has no {} on its root; no overlay is shown", typeName<T>(), path,
                        typeName<T>());
        engine->destroy(copy);
        return nullptr;
    }
    engine->keepAcrossScenes(copy);
    return component;
}

} // namespace tap

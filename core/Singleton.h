#pragma once
#include "core/TypeName.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

#include <vector>

namespace tap {

// One reachable T, found in the loaded scenes or created on demand, kept across scene loads.
// Every path is logged. Game thread only, so no lock: a T whose own wake asks for Instance
// again finds itself in the scene instead of waiting on itself.
template <class T>
class Singleton : public eng::Component {
public:
    // None once the application is quitting (the engine is being torn down or asked to
    // quit), so nothing is created while the scenes are being destroyed.
    static T* Instance() {
        if (applicationIsQuitting()) {
            eng::Log::warning("[Singleton] Instance '{}' already destroyed on application quit. "
                              "Won't create again - returning null.",
                              typeName<T>());
            return nullptr;
        }
        if (T* registered = instance_.get()) return registered;
        eng::Engine& engine = *eng::Engine::current();
        const std::vector<T*> found = activeInstances(engine);
        if (found.size() >= 2) {
            eng::Log::error("[Singleton] Something went really wrong  - there should never be more than 1 "
                            "singleton! Reopening the scene might fix it.");
            instance_ = found.front();
            return found.front();
        }
        if (found.empty()) {
            eng::SceneObject* object = engine.createObject("New Game Object");
            T* created = object->add<T>();
            instance_ = created;
            object->setName("(singleton) " + typeName<T>());
            // Through the base, so a subclass may keep its override protected.
            static_cast<Singleton*>(created)->OnSingletonCreated();
            engine.keepAcrossScenes(object);
            eng::Log::info("[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
                           "Engine::keepAcrossScenes.",
                           typeName<T>(), object->name());
            return created;
        }
        T* only = found.front();
        instance_ = only;
        eng::Log::info("[Singleton] Using instance already created: {}", only->object().name());
        engine.keepAcrossScenes(&only->object());
        return only;
    }

    static bool applicationIsQuitting() {
        const eng::Engine* engine = eng::Engine::current();
        return !engine || engine->quitting() || engine->quitRequested();
    }

protected:
    // Registers this component, replacing an earlier one. A subclass with its own wake
    // that does not call this one is registered only through Instance.
    void onWake() override { instance_ = static_cast<T*>(this); }

    // Called once on an instance that Instance has just created.
    virtual void OnSingletonCreated() {}

private:
    static std::vector<T*> activeInstances(eng::Engine& engine) {
        std::vector<T*> active;
        for (T* t : engine.findAll<T>())
            if (!leaving(*t)) active.push_back(t);
        return active;
    }

    // Destroyed at the end of this frame: the component, its object or an ancestor was asked
    // to go (only the object a destroy is asked for is marked, not its children).
    static bool leaving(const T& t) {
        if (t.destroyQueued()) return true;
        for (const eng::SceneObject* o = &t.object(); o; o = o->parent())
            if (o->destroyQueued()) return true;
        return false;
    }

    // Weak, so a destroyed instance reads as none and the next Instance finds or creates one.
    static inline eng::Ref<T> instance_;
};

} // namespace tap

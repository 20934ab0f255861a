#pragma once
#include "core/TypeName.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace tap {

// A lighter one-instance pattern: the first T found (or created) stays registered and is
// kept across scene loads; a later T removes itself when it wakes. Nothing is logged.
template <class T>
class SingletonComponent : public eng::Component {
public:
    static T* Instance() {
        if (T* registered = instance_.get()) return registered;
        eng::Engine* engine = eng::Engine::current();
        if (!engine) return nullptr;
        T* found = nullptr;
        for (T* t : engine->findAll<T>())
            if (!t->destroyQueued()) {
                found = t;
                break;
            }
        if (!found) found = engine->createObject(typeName<T>())->template add<T>();
        instance_ = found;
        engine->keepAcrossScenes(&found->object());
        return found;
    }

protected:
    void onWake() override { EnsureSingleInstance(); }

    // True when this component is the instance; otherwise destroys this component (not its
    // object) at the end of the frame and returns false.
    bool EnsureSingleInstance() {
        if (Instance() == this) return true;
        engine().destroy(this);
        return false;
    }

private:
    // Weak: an instance destroyed with its object reads as none.
    static inline eng::Ref<T> instance_;
};

} // namespace tap

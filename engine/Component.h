#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tracked.h"

#include <memory>
#include <vector>

namespace eng {

class Engine;
class SceneObject;
class FieldReader;
struct RoutineState;

// Behaviour attached to a scene object. The engine calls, in this order:
// onWake once (synchronously inside instantiate / add, when the object is active
// in the hierarchy), onEnable each time it becomes active and enabled, onStart
// once before its first onStep, then onStep / onLateStep / onFixedStep each frame,
// onDisable when it stops being active and enabled, onDestroy once at the end.
class Component : public Tracked {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awake() const { return awake_; }
    bool started() const { return started_; }
    // A destroy was asked for; it takes effect at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    // Components of lower priority wake first within one scene or instantiate;
    // equal priorities keep scene order. Services that others need at wake use it.
    virtual int wakePriority() const { return 0; }

    // Starts a routine owned by this component: its first step runs inside this
    // call; it stops when this component is destroyed or its object deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    template <typename T>
    T* get() const;

    // Reads this component's own fields from a template.
    virtual void readFields(const FieldReader&) {}

protected:
    Component() = default;

    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onStep() {}
    virtual void onLateStep() {}
    virtual void onFixedStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    bool tornDown_ = false;
    std::size_t wakeIndex_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

} // namespace eng

#include "engine/SceneObject.h"

template <typename T>
T* eng::Component::get() const {
    return object_->get<T>();
}

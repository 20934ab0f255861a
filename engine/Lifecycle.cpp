/*
 * Moves components through wake, enable, start, step, disable and destroy, using flags on each
 * component to decide which hooks are due. Activation wakes and enables components and queues
 * their start; runStarts drains that queue, and the step functions then visit started components
 * through wakeOrder_. Destroy requests wait in two queues until processDestroys tears them down
 * and frees the objects. Hooks can re-enter this class, so flags change before the hook runs, and
 * lists of components are held as Refs that are checked again after each call.
 */
#include "engine/Lifecycle.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <exception>

namespace eng {
namespace {

// A failing component must not take the frame down with it.
template <typename F>
void guarded(Component& c, const char* step, F&& f) {
    // An exception ends only this hook. The callers set their flags beforehand, so a hook that
    // threw still counts as having run and is not retried.
    try {
        f();
    } catch (const std::exception& e) {
        Log::error("{} failed on {}: {}", step, c.object().path(), e.what());
    } catch (...) {
        Log::error("{} failed on {}", step, c.object().path());
    }
}

// An object without a scene counts as not building, so its components may wake at once.
bool sceneBuilding(const SceneObject& o) { return o.scene() && o.scene()->building(); }

void collectObjects(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto& ch : o.children()) collectObjects(*ch, out);
}

// Components of the active part of a tree, in hierarchy order.
void collectActive(SceneObject& o, std::vector<Ref<Component>>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) out.emplace_back(c.get());
    for (auto& ch : o.children()) collectActive(*ch, out);
}

// Unlike collectActive, this also takes hidden objects: deactivateTree runs once the tree already
// reads inactive, and a teardown must reach every component.
void collectAll(SceneObject& o, std::vector<Ref<Component>>& out) {
    for (auto& c : o.components()) out.emplace_back(c.get());
    for (auto& ch : o.children()) collectAll(*ch, out);
}

} // namespace

// Defined here because destroying buried_ needs the complete SceneObject type, which the header
// only declares.
Lifecycle::~Lifecycle() = default;

void Lifecycle::activateTrees(const std::vector<SceneObject*>& roots) {
    std::vector<Ref<Component>> comps;
    for (SceneObject* r : roots)
        if (r && !sceneBuilding(*r) && !r->destroyQueued_ && !r->tornDown_) collectActive(*r, comps);
    // Stable, so equal priorities keep hierarchy order: A(0), B(-1), C(0) wake as B, A, C.
    std::stable_sort(comps.begin(), comps.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->wakePriority() < b->wakePriority();
    });
    for (auto& ref : comps) {
        Component* c = ref.get();
        // An earlier component's hook may have destroyed or hidden this one since the list was
        // collected.
        if (!c || c->tornDown_ || !c->object_->activeInHierarchy()) continue;
        if (!c->awake_) wake(*c);
        // Read through the ref again, because onWake may have destroyed the component, disabled it
        // or hidden its object.
        if (Component* again = ref.get(); again && again->enabled_ && again->object_->activeInHierarchy())
            enable(*again);
    }
}

void Lifecycle::deactivateTree(SceneObject& root) {
    std::vector<Ref<Component>> comps;
    collectAll(root, comps);
    for (auto& ref : comps) {
        Component* c = ref.get();
        // Skips components whose object is active, including those an earlier onDisable has just
        // shown again.
        if (!c || c->object_->activeInHierarchy()) continue;
        // Hiding an object stops its routines, whether or not the component was enabled.
        c->stopAllRoutines();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
    }
}

void Lifecycle::componentAdded(Component& c) {
    SceneObject& o = *c.object_;
    // A component skipped here stays asleep until activateTrees reaches it; one on a dying object
    // never wakes.
    if (!o.activeInHierarchy() || sceneBuilding(o) || o.destroyQueued_ || o.tornDown_) return;
    Ref<Component> ref(&c);
    wake(c);
    if (ref && c.enabled_ && o.activeInHierarchy()) enable(c);
}

void Lifecycle::componentEnabledChanged(Component& c) {
    if (c.tornDown_) return;
    if (c.enabled_) {
        // A component that has not woken yet just keeps its enabled_ flag, which activateTrees
        // reads after waking it.
        if (c.awake_ && c.object_->activeInHierarchy()) enable(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Lifecycle::wake(Component& c) {
    c.awake_ = true;
    // The slot is remembered so that forget can clear it without searching.
    c.wakeIndex_ = wakeOrder_.size();
    wakeOrder_.push_back(&c);
    guarded(c, "onWake", [&] { c.onWake(); });
}

void Lifecycle::enable(Component& c) {
    // Makes repeated calls harmless: onEnable runs once until a disable clears enabledCalled_.
    if (c.enabledCalled_ || c.tornDown_) return;
    c.enabledCalled_ = true;
    queueStart(c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void Lifecycle::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void Lifecycle::runStarts() {
    // Taking the whole queue first means a component enabled by an onStart here starts at the next
    // call, not in this loop.
    auto due = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        // One that is inactive now starts at its next enable.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
}

template <typename F>
void Lifecycle::forEachStarted(F&& f) {
    // Components woken during the loop are not started yet, so the bound is enough.
    const std::size_t n = wakeOrder_.size();
    // Goes by index because a hook that wakes a component grows wakeOrder_, which may move its
    // storage. Slots emptied by forget read null and are skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = wakeOrder_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) f(*c);
    }
}

void Lifecycle::runFixedSteps() {
    forEachStarted([](Component& c) { guarded(c, "onFixedStep", [&] { c.onFixedStep(); }); });
}

void Lifecycle::runSteps() {
    forEachStarted([](Component& c) { guarded(c, "onStep", [&] { c.onStep(); }); });
}

void Lifecycle::runLateSteps() {
    forEachStarted([](Component& c) { guarded(c, "onLateStep", [&] { c.onLateStep(); }); });
}

void Lifecycle::appPause(bool paused) {
    forEachStarted([paused](Component& c) { guarded(c, "onAppPause", [&] { c.onAppPause(paused); }); });
}

void Lifecycle::queueDestroy(SceneObject& o) {
    // Repeated requests for the same object are dropped, so each is queued once.
    if (o.destroyQueued_ || o.tornDown_) return;
    o.destroyQueued_ = true;
    destroyObjects_.emplace_back(&o);
}

void Lifecycle::queueDestroy(Component& c) {
    if (c.destroyQueued_ || c.tornDown_) return;
    c.destroyQueued_ = true;
    destroyComponents_.emplace_back(&c);
}

void Lifecycle::processDestroys() {
    // Hooks run by a teardown may queue more destroys, so both queues are drained until a pass
    // leaves them empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get()) {
                tearDown(*c);
                auto& list = c->object_->components_;
                // Searched by pointer after the teardown, since hooks may have added or removed
                // components. Erasing the entry frees the component.
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) {
                tearDown(*o);
                // The detached object is kept in buried_ rather than freed here, as its own code
                // may still be on the call stack.
                bury(o->detach());
            }
    }
    compact();
    freeBuried();
}

void Lifecycle::bury(std::unique_ptr<SceneObject> object) {
    if (object) buried_.push_back(std::move(object));
}

void Lifecycle::freeBuried() {
    // Moved out first: a destructor that buries something must not grow the list being freed.
    auto dead = std::move(buried_);
    buried_.clear();
}

void Lifecycle::tearDown(Component& c) {
    if (c.tornDown_) return;
    c.destroyQueued_ = true;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
        // Its disable step destroyed the object at once, and this component with it.
        if (c.tornDown_) return;
    }
    c.stopAllRoutines();
    // Set before onDestroy so that a nested teardown returns at once and enable refuses the
    // component.
    c.tornDown_ = true;
    // A component that never woke gets no onDestroy.
    if (c.awake_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    // Stops routines that onDestroy itself started.
    c.stopAllRoutines();
    forget(c);
    // Comes last, so handles to the component still resolve while its hooks run.
    c.expire();
}

void Lifecycle::tearDown(SceneObject& root) {
    if (root.tornDown_) return;
    std::vector<SceneObject*> objects;
    collectObjects(root, objects);
    // Marking the whole tree first turns queueDestroy calls from its hooks into no-ops and keeps
    // components added meanwhile from waking.
    for (SceneObject* o : objects) o->destroyQueued_ = true;

    std::vector<Ref<Component>> comps;
    collectAll(root, comps);
    // The whole tree is disabled before the first onDestroy runs, so no onDestroy sees a sibling
    // still enabled from before.
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->stopAllRoutines();
            guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
    for (auto& ref : comps)
        if (Component* c = ref.get()) tearDown(*c);

    // Whatever the callbacks attached meanwhile goes too, without callbacks.
    objects.clear();
    collectObjects(root, objects);
    for (SceneObject* o : objects) {
        for (auto& c : o->components_)
            if (!c->tornDown_) {
                c->tornDown_ = true;
                c->stopAllRoutines();
                forget(*c);
                c->expire();
            }
        o->tornDown_ = true;
        o->activeInHierarchy_ = false;
        o->expire();
    }
}

void Lifecycle::forget(Component& c) {
    if (!c.awake_ || c.wakeIndex_ >= wakeOrder_.size() || wakeOrder_[c.wakeIndex_] != &c) return;
    // The slot is emptied, not erased, so other components' wakeIndex_ values and any running step
    // loop stay valid.
    wakeOrder_[c.wakeIndex_] = nullptr;
    ++tombstones_;
}

void Lifecycle::compact() {
    // Compacts only when at least 64 slots are empty and they make up a quarter of the list: 64 of
    // 256 is enough, 64 of 257 is not.
    if (tombstones_ < 64 || tombstones_ * 4 < wakeOrder_.size()) return;
    std::size_t out = 0;
    for (Component* c : wakeOrder_) {
        if (!c) continue;
        // Survivors slide down in wake order, and each index must follow its component or forget
        // would miss it.
        c->wakeIndex_ = out;
        wakeOrder_[out++] = c;
    }
    wakeOrder_.resize(out);
    tombstones_ = 0;
}

} // namespace eng

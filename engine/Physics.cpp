/*
 * Finds overlapping colliders on each fixed step and tells their listeners what began and what
 * parted, and hands pointer presses to the topmost collider. Contacts are identified by pairs of
 * registration keys, kept sorted, and compared with the previous step's list. Pointer changes are
 * queued and delivered in their own phase. Listeners may change the scene while being called, so
 * what is held across calls is held by Ref and checked again before use.
 */
#include "engine/Physics.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <tuple>

namespace eng {
namespace {

using ListenerCall = void (*)(ColliderListener&, Collider* other);

// Calls every active, enabled listener on the object. A failing listener must not
// take the frame down with it, nor keep the others from hearing.
void notify(SceneObject& object, const char* what, Collider* other, ListenerCall call) {
    // The listeners are gathered before any is called, because a call may add or remove components
    // and upset the loop over them.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object.components())
        if (dynamic_cast<ColliderListener*>(c.get())) listeners.emplace_back(c.get());
    for (const Ref<Component>& ref : listeners) {
        Component* c = ref.get();
        // An earlier listener may have destroyed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<ColliderListener*>(c), other);
        } catch (const std::exception& e) {
            Log::error("{} failed on {}: {}", what, c->object().path(), e.what());
        } catch (...) {
            Log::error("{} failed on {}", what, c->object().path());
        }
    }
}

// A collider without a sprite renderer counts as order 0.
int sortingOrderOf(const Collider& c) {
    const SpriteRenderer* r = c.get<SpriteRenderer>();
    return r ? r->sortingOrder() : 0;
}

} // namespace

// Returns the engine's one Physics, creating it and hooking it into the frame on first use.
Physics& Physics::of(Engine& engine) {
    if (Physics* existing = engine.services().get<Physics>()) return *existing;
    auto physics = std::make_shared<Physics>(engine);
    engine.services().set<Physics>(physics);
    // The services may be dropped before the engine goes; each hook then removes itself.
    auto hookTo = [&engine, weak = std::weak_ptr<Physics>(physics)](FramePhase phase, void (Physics::*step)()) {
        // The hook needs its own id to remove itself, but the id exists only once addPhaseHook has
        // returned. Shared storage lets the lambda read it later.
        auto id = std::make_shared<Engine::HookId>();
        *id = engine.addPhaseHook(phase, [&engine, weak, id, step] {
            // The weak pointer keeps the hook from holding Physics alive; the lock keeps it alive
            // for the length of the step.
            if (const std::shared_ptr<Physics> p = weak.lock())
                (p.get()->*step)();
            else
                engine.removePhaseHook(*id);
        });
    };
    hookTo(FramePhase::FixedStep, &Physics::fixedStep);
    hookTo(FramePhase::PointerDispatch, &Physics::dispatchPointer);
    return *physics;
}

void Physics::add(Collider& c) {
    // Keys only rise, so a collider removed and added again counts as a new one, and its old
    // contacts no longer match. 0 means not registered.
    c.contactKey_ = nextKey_++;
    colliders_.emplace_back(&c);
}

void Physics::remove(Collider& c) {
    // Also sweeps out references to colliders that are already gone.
    std::erase_if(colliders_, [&c](const Ref<Collider>& ref) { return !ref || ref.get() == &c; });
    c.contactKey_ = 0;
}

// Keeps the order of registration, so keys ascend along the result. The pointers are plain and
// should not be kept across listener calls.
std::vector<Collider*> Physics::liveColliders() const {
    std::vector<Collider*> live;
    for (const Ref<Collider>& ref : colliders_)
        if (Collider* c = ref.get(); c && c->isActiveAndEnabled()) live.push_back(c);
    return live;
}

bool Physics::bothStillEnabled(const Contact& contact) const {
    const Collider* a = contact.a.get();
    const Collider* b = contact.b.get();
    // Comparing keys catches a collider that was removed and added again since the contact was
    // found, which the enabled test alone would miss.
    return a && b && a->contactKey_ == contact.first && b->contactKey_ == contact.second &&
           a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

// Returns each overlapping pair of the same group once, the lower key first, in no useful order;
// fixedStep() sorts them.
std::vector<Physics::Contact> Physics::overlapping(const std::vector<Collider*>& live) {
    std::vector<ColliderArea> areas;
    areas.reserve(live.size());
    for (Collider* c : live) areas.push_back(c->worldArea());
    // Sweep along x: only areas whose x ranges meet need a closer look. An area that
    // is not finite (a pose gone wrong) meets nothing and must not reach the sort.
    std::vector<std::size_t> byLeft;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (std::isfinite(areas[i].box.min().x) && std::isfinite(areas[i].box.max().x)) byLeft.push_back(i);
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t x, std::size_t y) { return areas[x].box.min().x < areas[y].box.min().x; });
    std::vector<Contact> found;
    for (std::size_t n = 0; n < byLeft.size(); ++n) {
        const std::size_t i = byLeft[n];
        const float right = areas[i].box.max().x;
        // Sorted by left edge, the first box starting at or beyond `right` ends the search, as all
        // later ones do too. With x ranges 0 to 2, 1 to 3 and 2 to 4, the first is tested against
        // the second only.
        for (std::size_t m = n + 1; m < byLeft.size() && areas[byLeft[m]].box.min().x < right; ++m) {
            const std::size_t j = byLeft[m];
            if (live[i]->group() != live[j]->group() || !areas[i].overlaps(areas[j])) continue;
            // Keys ascend along `live`, so the lower index holds the lower key.
            const auto [lo, hi] = std::minmax(i, j);
            found.push_back({live[lo]->contactKey_, live[hi]->contactKey_, Ref<Collider>(live[lo]),
                             Ref<Collider>(live[hi])});
        }
    }
    return found;
}

void Physics::fixedStep() {
    std::erase_if(colliders_, [](const Ref<Collider>& ref) { return !ref; });
    std::vector<Contact> now = overlapping(liveColliders());
    auto byKeys = [](const Contact& x, const Contact& y) {
        return std::tie(x.first, x.second) < std::tie(y.first, y.second);
    };
    // set_difference needs both lists in the same order; contacts_ is sorted because it was `now`
    // one step ago.
    std::sort(now.begin(), now.end(), byKeys);
    std::vector<Contact> parted, began;
    // From old pairs (1,2) and (1,3) and new pairs (1,3) and (2,3), (1,2) has parted and (2,3) has
    // begun.
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(parted), byKeys);
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(), std::back_inserter(began), byKeys);
    // Contacts whose collider stopped end without an exit.
    std::erase_if(parted, [this](const Contact& c) { return !bothStillEnabled(c); });
    // Stored before any listener runs, so the record of this step is complete whatever they do.
    contacts_ = std::move(now);

    auto raise = [](const std::vector<Contact>& list, const char* what, ListenerCall call) {
        for (const Contact& contact : list) {
            // Both ends are checked before each call, since an earlier listener may have destroyed
            // either collider.
            if (Collider* a = contact.a.get(); a && contact.b) notify(a->object(), what, contact.b.get(), call);
            if (Collider* b = contact.b.get(); b && contact.a) notify(b->object(), what, contact.a.get(), call);
        }
    };
    // Exits go out before enters.
    raise(parted, "onTriggerExit", [](ColliderListener& l, Collider* other) { l.onTriggerExit(*other); });
    raise(began, "onTriggerEnter", [](ColliderListener& l, Collider* other) { l.onTriggerEnter(*other); });
}

void Physics::setPointer(Vec2 px, bool down) {
    // Only changes are queued, so repeating the same state does nothing. A press and release
    // between two dispatches are both kept, in order.
    if (down != pointerDown_) pointerChanges_.push_back({px, down});
    pointerDown_ = down;
}

void Physics::followInput() {
    for (const PointerStep& step : pointer_.update(engine_.input()))
        if (step.kind != PointerStep::Kind::Move) setPointer(step.px, step.kind == PointerStep::Kind::Down);
}

void Physics::dispatchPointer() {
    followInput();
    // The queue is taken over first, so changes added by a listener wait for the next dispatch.
    const std::vector<PointerChange> changes = std::move(pointerChanges_);
    pointerChanges_.clear();
    for (const PointerChange& change : changes) {
        if (change.down)
            press(change.px);
        else
            release();
    }
}

void Physics::press(Vec2 px) {
    if (colliders_.empty()) return;
    const Camera* camera = Camera::main(engine_);
    if (!camera) {
        // Warned about once, not at every press.
        if (!warnedNoCamera_) Log::warning("Pointer down not given to colliders: there is no main camera");
        warnedNoCamera_ = true;
        return;
    }
    const Vec3 world = camera->screenToWorld(px);
    Collider* hit = topmostAt({world.x, world.y});
    if (!hit) return;
    // Remembered before the listeners run, so that the release goes to this object wherever the
    // pointer is by then.
    pressed_ = &hit->object();
    notify(hit->object(), "onPointerDown", nullptr, [](ColliderListener& l, Collider*) { l.onPointerDown(); });
}

void Physics::release() {
    SceneObject* target = pressed_.get();
    // Cleared before the call, so each press gives at most one release. If the object is gone by
    // now, nobody is told.
    pressed_.reset();
    if (target) notify(*target, "onPointerUp", nullptr, [](ColliderListener& l, Collider*) { l.onPointerUp(); });
}

// The highest sorting order wins, then the smallest z: order 2 at z 5 beats order 1 at z 0. The
// scan runs in order of registration, which is what lets a later collider win a tie.
Collider* Physics::topmostAt(Vec2 world) const {
    Collider* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    for (Collider* c : liveColliders()) {
        if (!c->worldArea().contains(world)) continue;
        const int order = sortingOrderOf(*c);
        const float z = c->object().worldPosition().z;
        // On a tie the collider enabled later wins, as it was added on top.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = c;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

} // namespace eng

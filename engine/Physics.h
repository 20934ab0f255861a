#pragma once
#include "engine/ColliderListener.h"
#include "engine/PrimaryPointer.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class Engine;
class SceneObject;

// The colliders of one engine: trigger contacts between them and the primary
// pointer's down and up on the topmost one.
class Physics {
public:
    // This engine's physics, made on first use (it lives among the engine's services).
    static Physics& of(Engine& engine);
    // Only of() makes one that the frame drives; public for make_shared.
    explicit Physics(Engine& engine) : engine_(engine) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Takes every enabled collider's world area as it is now, then raises exits for
    // the contacts that parted and enters for those that began since the last step.
    void fixedStep();

    // The primary pointer, in pixels from the bottom left of the screen. Each change of
    // the pressed state is kept, so a down and up before the next frame still taps.
    // The pointer dispatch phase feeds it from the input as the UI takes its pointer:
    // the mouse while its left button is in use, else the first finger down (fingers
    // played by keys are no pointer). Tests may call it directly too.
    void setPointer(Vec2 px, bool down);
    // The object that took the pointer down and has not had its up yet; else nullptr.
    SceneObject* pressedObject() const { return pressed_.get(); }

    // The collider a pointer hits at a world point, of either group: the highest
    // sorting order of a sprite renderer on its object (0 without one), then the
    // lowest z (nearest the camera), then the one enabled last. nullptr for none.
    Collider* topmostAt(Vec2 world) const;

private:
    friend class Collider;
    struct Contact {
        std::uint64_t first, second;  // contact keys, first < second
        Ref<Collider> a, b;
    };
    struct PointerChange {
        Vec2 px;
        bool down;
    };

    void add(Collider& c);
    void remove(Collider& c);
    void followInput();
    void dispatchPointer();
    void press(Vec2 px);
    void release();
    bool bothStillEnabled(const Contact& contact) const;
    std::vector<Collider*> liveColliders() const;
    // Overlapping pairs of the same group, in no particular order.
    static std::vector<Contact> overlapping(const std::vector<Collider*>& live);

    Engine& engine_;
    // Enabled colliders in the order they were enabled (ascending contact keys).
    std::vector<Ref<Collider>> colliders_;
    std::uint64_t nextKey_ = 1;
    // Sorted by (first, second).
    std::vector<Contact> contacts_;
    std::vector<PointerChange> pointerChanges_;
    bool pointerDown_ = false;
    PrimaryPointer pointer_;
    Ref<SceneObject> pressed_;
    bool warnedNoCamera_ = false;
};

} // namespace eng

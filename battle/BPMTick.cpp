/*
 * Counts beats from the elapsed time and passes each tick to the listed objects that carry an
 * ITickable. The list may be filled before the start, when onStart connects it as a whole, or
 * later through AddTick.
 */
#include "battle/BPMTick.h"

#include "core/ITickable.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"

#include <algorithm>

namespace tap {
namespace {

// The receiver an object carries, with the component that owns it (so the event drops it
// with that component).
struct Receiver {
    ITickable* tickable = nullptr;
    eng::Component* owner = nullptr;
};

// Both members stay null for a missing target or one without a receiver, and connect and
// disconnect then do nothing.
Receiver receiverOf(eng::SceneObject* target) {
    if (!target) return {};
    ITickable* tickable = target->get<ITickable>();
    return {tickable, dynamic_cast<eng::Component*>(tickable)};
}

// Built from the receiver and its method, so disconnect finds the slot connect made without
// storing a handle.
eng::SlotKey keyOf(const ITickable* tickable) { return eng::SlotKey::of(tickable, &ITickable::Tick); }

} // namespace

void BPMTick::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "bpm", bpm);
    listTick = fields.refs<eng::SceneObject>("listTick");
}

void BPMTick::FireTick(int tempo) { onTick.emit(tempo); }

void BPMTick::AddTick(eng::SceneObject* target) {
    listTick.emplace_back(target);
    // Before the start the entry only waits in the list; connecting here too would repeat what
    // onStart does.
    if (started()) connect(target);
}

void BPMTick::RemoveTick(eng::SceneObject* target) {
    const auto found = std::find(listTick.begin(), listTick.end(), target);
    if (found == listTick.end()) return;
    listTick.erase(found);
    disconnect(target);
}

void BPMTick::onStart() {
    for (const eng::Ref<eng::SceneObject>& target : listTick) connect(target.get());
}

void BPMTick::onStep() {
    elapsedTime += static_cast<float>(engine().time().dt());
    // No tempo, no beats (and nothing to divide by).
    if (bpm <= 0) return;
    const float period = 60.0f / static_cast<float>(bpm);
    if (elapsedTime > period * static_cast<float>(nextBeat)) {
        // Jumps past beats a long step skipped, so they give one tick and not a burst. At 120 bpm
        // the period is 0.5: a step that ends at 1.7 fires once and sets nextBeat to 4, due after
        // 2.0.
        nextBeat = static_cast<int>(elapsedTime / period) + 1;
        FireTick(bpm);
    }
}

void BPMTick::onDestroy() {
    for (const eng::Ref<eng::SceneObject>& target : listTick) disconnect(target.get());
}

void BPMTick::connect(eng::SceneObject* target) {
    const Receiver receiver = receiverOf(target);
    if (!receiver.owner) return;
    ITickable* tickable = receiver.tickable;
    onTick.connect(*receiver.owner, keyOf(tickable), [tickable](int tempo) { tickable->Tick(tempo); });
}

void BPMTick::disconnect(eng::SceneObject* target) {
    if (const Receiver receiver = receiverOf(target); receiver.owner) onTick.disconnect(keyOf(receiver.tickable));
}

} // namespace tap

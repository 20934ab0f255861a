#pragma once
#include "engine/Control.h"
#include "engine/EventList.h"
#include "engine/Graphic.h"
#include "engine/PressHandler.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace eng {

// A switch flipped by a click; its check mark graphic shows while it is on.
// Template type "Toggle", fields "isOn", "checkmark" (a "#/Path" to a graphic),
// "onValueChanged" (an event list), "interactable".
class Toggle : public Control, public PressHandler {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    bool isOn() const { return on_; }
    // Raises changed (and then the wired calls) when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    Graphic* checkmark() const { return checkmark_.get(); }
    void setCheckmark(Graphic* g);

    Signal<bool>& changed() { return changed_; }
    EventList& onValueChanged() { return onValueChanged_; }

    void onPointerClick(const PointerEvent&) override;
    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override { showState(); }

private:
    void showState();

    bool on_ = false;
    Ref<Graphic> checkmark_;
    Signal<bool> changed_;
    EventList onValueChanged_;
};

} // namespace eng

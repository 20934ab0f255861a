#pragma once
#include "engine/Control.h"
#include "engine/EventList.h"
#include "engine/PressHandler.h"
#include "engine/Signal.h"

namespace eng {

// Runs its calls when clicked: first the ones wired in its template, then the
// listeners added in code (clicked().connect, .disconnect, .clear to remove them
// all; the wired ones stay, onClick().clear() drops those).
// Template type "Button", fields "onClick" (an event list), "interactable".
class Button : public Control, public PressHandler {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    Signal<>& clicked() { return clicked_; }
    EventList& onClick() { return onClick_; }

    // What a click does; nothing while it is not interactable.
    void click();

    void onPointerClick(const PointerEvent&) override { click(); }
    void readFields(const FieldReader& fields) override;

private:
    Signal<> clicked_;
    EventList onClick_;
};

} // namespace eng

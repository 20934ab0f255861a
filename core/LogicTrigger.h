#pragma once
#include "core/DoTrigger.h"
#include "engine/EventList.h"

namespace tap {

// Fires editor-wired calls when triggered, when it starts, when disabled and when
// destroyed. Template fields "triggeredEvent", "startedEvent", "disabledEvent",
// "destroyedEvent": [{"target": "#/Path", "call": "Hook", "arg": ...}, ...].
class LogicTrigger : public DoTrigger {
public:
    void readFields(const eng::FieldReader& fields) override;
    void Trigger() override;

    eng::EventList triggeredEvent;
    eng::EventList startedEvent;
    eng::EventList disabledEvent;
    eng::EventList destroyedEvent;

protected:
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace tap

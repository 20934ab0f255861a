/*
 * Fills four call lists from template fields and invokes one per occasion; nothing here guards
 * against repeats, so every Trigger or disable invokes its list again.
 */
#include "core/LogicTrigger.h"

#include "engine/FieldReader.h"

namespace tap {

void LogicTrigger::readFields(const eng::FieldReader& fields) {
    fields.events("triggeredEvent", triggeredEvent);
    fields.events("startedEvent", startedEvent);
    fields.events("disabledEvent", disabledEvent);
    fields.events("destroyedEvent", destroyedEvent);
}

void LogicTrigger::Trigger() { triggeredEvent.invoke(); }

void LogicTrigger::onStart() { startedEvent.invoke(); }

void LogicTrigger::onDisable() { disabledEvent.invoke(); }

void LogicTrigger::onDestroy() { destroyedEvent.invoke(); }

} // namespace tap

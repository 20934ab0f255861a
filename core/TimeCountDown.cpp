/*
 * Counts a float of seconds down by the real time that passed between updates. StartRun sets the
 * clock, the text and the callbacks, and onStep then subtracts, ticks and redraws once per
 * updateInterval until the time is used up. The end is reported on the step after the count
 * reaches zero, so a tick of 0 comes before it.
 */
#include "core/TimeCountDown.h"

#include "core/GameUtils.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Text.h"
#include "engine/Time.h"

#include <cmath>
#include <utility>

namespace tap {

void TimeCountDown::StartRun(int seconds, std::function<void(bool)> onEndCallback,
                             std::function<void(int)> onTickCallback) {
    time = static_cast<float>(seconds);
    lastUpdateTime = engine().time().realtime();
    isRunning = true;
    isUpdateText = true;
    UpdateText();
    onEnd = std::move(onEndCallback);
    onTick = std::move(onTickCallback);
    // The starting value counts as reported already: a run of 5 ticks first at 4.
    lastWholeSeconds = seconds;
}

// The time left and the shown text stay as they are.
void TimeCountDown::Stop() { isRunning = false; }

void TimeCountDown::setText(const std::string& value) {
    if (text) text->setText(value);
}

// While this is off, a text given to setText is not overwritten by the count. StartRun turns it on
// again.
void TimeCountDown::setUpdateTextFlag(bool on) { isUpdateText = on; }

int TimeCountDown::GetTime() const { return static_cast<int>(time); }

void TimeCountDown::readFields(const eng::FieldReader& fields) {
    text = fields.ref<eng::Text>("text");
    eng::readField(fields, object(), "isTimeFormat", isTimeFormat);
    if (const eng::JsonNode value = fields.node()["prefixTxt"]; value.exists()) prefixTxt = value.textOr();
    if (const eng::JsonNode value = fields.node()["endTxt"]; value.exists()) endTxt = value.textOr();
    eng::readField(fields, object(), "time", time);
    eng::readField(fields, object(), "updateInterval", updateInterval);
}

void TimeCountDown::onStart() {
    if (!text) text = get<eng::Text>();
    // StartRun takes the callbacks by value, so handing it the component's own members is sound. A
    // time of 2.5 starts at 2.
    if (time > 0) StartRun(static_cast<int>(time), std::move(onEnd), std::move(onTick));
}

void TimeCountDown::onStep() {
    if (!isRunning) return;
    // Real-time steps land exactly on 0: ending only below it would show "-1" and tick -1
    // a whole interval late.
    if (time <= 0) {
        isRunning = false;
        // A copy: the callback may start a new countdown, which replaces it.
        if (const std::function<void(bool)> end = onEnd) end(true);
        // Goes on only when the callback started a new countdown.
        if (!isRunning) return;
    }
    const double now = engine().time().realtime();
    if (now + eng::Time::kTolerance < lastUpdateTime + updateInterval) return;
    // Subtracts the time that really passed, not the interval, so late steps add no drift.
    time -= static_cast<float>(now - lastUpdateTime);
    // A long step reports just the newest second: from 5, a step of 2.3 leaves 2.7 and ticks 3,
    // skipping 4.
    if (const int seconds = wholeSecondsLeft(); seconds < lastWholeSeconds) {
        lastWholeSeconds = seconds;
        if (const std::function<void(int)> tick = onTick) tick(seconds);
    }
    UpdateText();
    lastUpdateTime = now;
}

void TimeCountDown::UpdateText() {
    if (!isUpdateText || !text) return;
    const int seconds = wholeSecondsLeft();
    const std::string shown = isTimeFormat ? GameUtils::FormatDuration(seconds) : std::to_string(seconds);
    text->setText(prefixTxt + shown + endTxt);
}

// With 2.1 seconds left this gives 3, while GetTime gives 2.
int TimeCountDown::wholeSecondsLeft() const { return static_cast<int>(std::ceil(time)); }

} // namespace tap

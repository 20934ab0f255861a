/*
 * Counts a label towards a target in whole steps, one per frame. startRun fixes the step from the
 * frame time at that moment, onStep applies it until no more than one step remains and then lands
 * exactly on the target, and writeLabel formats each value.
 */
#include "core/NumberRunning.h"

#include "core/CommonUtils.h"
#include "core/GameUtils.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Text.h"
#include "engine/TextFormat.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tap {

void NumberRunning::startRun(double from, double to, float time, std::function<void()> onDone) {
    numFrom = from;
    numTo = to;
    stepPerFrame_ = computeStep(from, to, time);
    isRunning_ = true;
    onDone_ = std::move(onDone);
    // Nothing to count, or no step to count by: the next frame shows `to`.
    doneAtStart_ = stepPerFrame_ == 0;
    if (!doneAtStart_) return;
    // isRunning_ stays true, so the next onStep finds nothing left to count, writes the label and
    // ends the run.
    numFrom = to;
    CommonUtils::InvokeIfNotNull(std::exchange(onDone_, nullptr));
}

int NumberRunning::computeStep(double from, double to, float time) const {
    if (!(time > 0) || from == to) return 0;
    // A zero frame step gives endless frames, so the count falls to the smallest step.
    const double frames = time / engine().time().dt();
    // A distance of 1000 over 60 frames gives 16.67, cut to 16, so the count takes 63 frames: 62
    // steps reach 992 and the last lands on 1000.
    const double step = std::trunc((to - from) / frames);
    if (!std::isfinite(step) || std::fabs(step) > std::numeric_limits<int>::max()) return 0;
    if (step != 0) return static_cast<int>(step);
    // A distance shorter than the frame count truncates to 0; 5 over 60 frames goes by 1 instead
    // and ends early.
    return from < to ? 1 : -1;
}

void NumberRunning::setPrefix(std::string value) { prefix = std::move(value); }

void NumberRunning::setSuffic(std::string value) { suffix = std::move(value); }

void NumberRunning::setText(const std::string& value) {
    if (text) text->setText(value);
}

void NumberRunning::readFields(const eng::FieldReader& fields) {
    text = fields.ref<eng::Text>("text");
    for (auto [key, out] : {std::pair{"numFrom", &numFrom}, std::pair{"numTo", &numTo}}) {
        const eng::JsonNode value = fields.node()[key];
        if (value.isNumber())
            *out = value.asDouble();
        else if (value.exists())
            eng::warnBadField(fields, object(), key, "a number");
    }
    if (const eng::JsonNode value = fields.node()["prefix"]; value.exists()) prefix = value.textOr();
    if (const eng::JsonNode value = fields.node()["suffix"]; value.exists()) suffix = value.textOr();
    eng::readField(fields, object(), "isDotFormat", isDotFormat);
}

void NumberRunning::onStart() {
    if (!text) text = get<eng::Text>();
}

void NumberRunning::onStep() {
    if (!isRunning_) return;
    // Counting from 10 down to 0 by -3 gives 7, 4, 1, then 0: the bound is 3, and 1 is not above
    // it.
    const bool counting =
        stepPerFrame_ > 0 ? numFrom < numTo - stepPerFrame_ : numFrom > numTo - stepPerFrame_;
    if (counting) {
        numFrom += stepPerFrame_;
    } else {
        numFrom = numTo;
        isRunning_ = false;
        // onDone_ is emptied and isRunning_ cleared before the callback runs, so it may call
        // startRun for another count.
        if (!doneAtStart_) CommonUtils::InvokeIfNotNull(std::exchange(onDone_, nullptr));
    }
    writeLabel();
}

void NumberRunning::writeLabel() {
    if (!text) return;
    const std::string number =
        isDotFormat ? GameUtils::FormatThousands(numFrom) : eng::text::formatGeneral(numFrom, 15);
    text->setText(prefix + number + suffix);
}

} // namespace tap

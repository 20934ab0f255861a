#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace eng {
class Text;
}

namespace tap {

// A label that counts from one number to another by a fixed step per frame, sized so the
// count takes about the asked time at the current frame rate. Template type
// "NumberRunning": fields "text" (a label; the one on its own object when left out),
// "numFrom", "numTo", "prefix", "suffix", "isDotFormat".
class NumberRunning : public eng::Component {
public:
    // Counts from `from` to `to`; `onDone` runs once the label reaches `to`. With nothing to
    // count by (from equal to to, a time of 0 or less, a step no int holds) it runs at once
    // and the next frame shows `to`.
    void startRun(double from, double to, float time, std::function<void()> onDone);
    void setPrefix(std::string value);
    void setSuffic(std::string value);
    // Writes the label as it is, without prefix or suffix.
    void setText(const std::string& value);

    void readFields(const eng::FieldReader& fields) override;

    eng::Ref<eng::Text> text;
    double numFrom = 0;
    double numTo = 0;
    std::string prefix;
    std::string suffix;
    bool isDotFormat = false;

protected:
    void onStart() override;
    void onStep() override;

private:
    // The step for counting `to - from` over `time`; 0 when no int step fits.
    int computeStep(double from, double to, float time) const;
    void writeLabel();

    int stepPerFrame_ = 0;
    bool isRunning_ = false;
    // onDone already ran when the run began.
    bool doneAtStart_ = false;
    std::function<void()> onDone_;
};

} // namespace tap

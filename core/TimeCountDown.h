#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace eng {
class Text;
}

namespace tap {

// A label that counts whole seconds down in real time, so a pause or a game speed change
// does not slow it, and reports each new whole second and the end. Template type
// "TimeCountDown": fields "text" (a label; the one on its own object when left out),
// "isTimeFormat", "prefixTxt", "endTxt", "time" (counting starts with the object when above 0)
// and "updateInterval".
class TimeCountDown : public eng::Component {
public:
    void StartRun(int seconds, std::function<void(bool)> onEndCallback, std::function<void(int)> onTickCallback);
    // Stops counting; neither callback runs again.
    void Stop();
    void setText(const std::string& value);
    void setUpdateTextFlag(bool on);
    // The seconds left, truncated toward zero.
    int GetTime() const;

    void readFields(const eng::FieldReader& fields) override;

    eng::Ref<eng::Text> text;
    bool isTimeFormat = false;
    std::string prefixTxt;
    std::string endTxt;
    float time = 0;
    float updateInterval = 1;
    bool isRunning = false;
    bool isUpdateText = false;
    int lastWholeSeconds = 0;
    std::function<void(bool)> onEnd;
    std::function<void(int)> onTick;
    // Real time of the last step; double, since float loses the frame after a few hours.
    double lastUpdateTime = 0;

protected:
    void onStart() override;
    void onStep() override;

private:
    void UpdateText();
    // The time left rounded up to a whole second.
    int wholeSecondsLeft() const;
};

} // namespace tap

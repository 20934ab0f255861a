#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Button;
class Slider;
class Text;
} // namespace eng

namespace tap {

// The battle's song-progress bar: time left, a progress slider, and a skip-forward button
// for testing (hidden in play). Template fields "sliderTime", "txtTimeLeft", "txtTime",
// "buttonSkipTime", "timeSkip".
class MusicTimeBar : public eng::Component {
public:
    eng::Ref<eng::Slider> sliderTime;
    eng::Ref<eng::Text> txtTimeLeft;
    // Song time in tenths, an editor aid: never shown in our builds.
    eng::Ref<eng::Text> txtTime;
    eng::Ref<eng::Button> buttonSkipTime;
    // Seconds a skip moves the song forward.
    float timeSkip = 10;

    void readFields(const eng::FieldReader& fields) override;

    void OnBtnSkipTimeClick();

protected:
    void onStart() override;
    void onStep() override;
};

} // namespace tap

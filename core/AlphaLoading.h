#pragma once
#include "core/FakeProgress.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TweenHandle.h"

#include <string>

namespace eng {
class Image;
class Text;
} // namespace eng

namespace tap {

// The fading overlay around ads and other short waits: made on demand from its template,
// it fades in, and once faded out it removes itself; the next use makes a new one.
// Template type "AlphaLoading".
class AlphaLoading : public eng::Component {
public:
    // The overlay, copied from "AlphaLoadingCanvas" when there is none; none (logged)
    // when the template is missing.
    static AlphaLoading* Instance();

    // Fades the background in over `seconds`. On an overlay that is ending, the end is
    // called off and the overlay starts again from 0% as a new one would.
    void StartLoading(float seconds);
    // Fades out over `seconds` at 100%, then removes the overlay.
    void EndLoading(float seconds);
    // Puts the caller's text on the label from now on.
    void ShowCustomLoadingText(const std::string& text);

    int progress() const { return progress_.progress; }

    void readFields(const eng::FieldReader& fields) override;

    // Seconds of game time after which the overlay ends itself.
    int maxTimeDestroy = 999999;
    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::Image> bg;

protected:
    void onWake() override;
    void onStart() override;
    void onStep() override;

private:
    // The registered overlay, unless it is already being removed.
    static AlphaLoading* live();

    void reset();
    void fade(float alpha, float seconds);
    eng::Routine removeAfter(float seconds);
    void writeLabel(const std::string& text);

    FakeProgress progress_;
    // Game seconds since the last reset.
    double elapsed_ = 0;
    bool ending_ = false;
    eng::TweenHandle fade_;
    static inline eng::Ref<AlphaLoading> instance_;
};

} // namespace tap

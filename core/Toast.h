#pragma once
#include "core/IToastCache.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace tap {

// One toast object: shows a text low on the screen, rises a little, then hands itself
// back to its cache. Template type "Toast", field "startPosition".
class Toast : public eng::Component {
public:
    // The text of the current showing.
    std::string infoText;
    // Anchored height at which every toast starts.
    float startPosition = -400;

    void showToast(IToastCache& cache, std::string text, std::function<void()> onDone);
    // Sizes the background to the label with a margin of 5 on each side.
    void FitBackground();

    void readFields(const eng::FieldReader& fields) override;

private:
    eng::Routine fitWhenLaidOut();
    void finish();

    eng::Ref<eng::Text> label_;
    eng::Ref<eng::RectTransform> rectTransform_;
    // Weak: the cache may be destroyed while this toast is still rising.
    eng::Ref<eng::Tracked> cache_;
    std::function<void()> onComplete_;
};

} // namespace tap

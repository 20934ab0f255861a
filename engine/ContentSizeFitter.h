#pragma once
#include "engine/Component.h"

namespace eng {

enum class FitMode {
    // The size stays as set.
    Unconstrained,
    // The element's preferred size: its layout group's, else its graphics' (a text's laid-out size).
    Preferred,
};

// Sizes its element to its content each layout pass, along the axes it fits.
// Template type "ContentSizeFitter", fields "horizontalFit" and "verticalFit"
// ("unconstrained" or "preferred").
class ContentSizeFitter : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    FitMode horizontalFit() const { return horizontal_; }
    void setHorizontalFit(FitMode mode) { horizontal_ = mode; }
    FitMode verticalFit() const { return vertical_; }
    void setVerticalFit(FitMode mode) { vertical_ = mode; }

    // Layout phase: sets the element's size.
    void fit();

    void readFields(const FieldReader& fields) override;

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace eng

#pragma once
#include "engine/LayoutGroup.h"

namespace eng {

// Lines its children up from the left.
// Template type "HorizontalLayoutGroup", the fields of every layout group.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

} // namespace eng

#pragma once
#include "engine/LayoutGroup.h"

namespace eng {

// Stacks its children from the top down.
// Template type "VerticalLayoutGroup", the fields of every layout group.
class VerticalLayoutGroup : public LayoutGroup {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    VerticalLayoutGroup() : LayoutGroup(1) {}
};

} // namespace eng

#pragma once
#include "engine/Component.h"

namespace tap {

// Once disabled, a parent's hiding included, it hides its own object, so showing the
// parent again leaves the object hidden. Template type "HideWhenDisabled".
class HideWhenDisabled : public eng::Component {
protected:
    void onDisable() override;
};

} // namespace tap

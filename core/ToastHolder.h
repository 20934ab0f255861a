#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tap {

// Marks the place of the current screen under which toasts are shown.
class ToastHolder : public eng::Component {
public:
    // The latest holder to wake; reads as none once its object is destroyed.
    static inline eng::Ref<ToastHolder> Instance;

protected:
    void onWake() override;
};

} // namespace tap

#pragma once
#include "engine/Component.h"

#include <string>

namespace tap {

// Each time it is enabled: restarts the particle system on its own object, if any, and
// plays the effect `soundFx` (none when empty). Template field "soundFx".
class PlayWhenEnabled : public eng::Component {
public:
    void readFields(const eng::FieldReader& fields) override;

    std::string soundFx;

protected:
    void onEnable() override;
};

} // namespace tap

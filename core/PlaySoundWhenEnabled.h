#pragma once
#include "engine/AudioClip.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace tap {

// Each time it is enabled, starts every clip of its list at once, each on its own
// effects channel. Template field "listAudioClip": ["res:Audio/x", ...].
class PlaySoundWhenEnabled : public eng::Component {
public:
    void readFields(const eng::FieldReader& fields) override;

    // A clip that could not be loaded stays in the list as none and is reported when played.
    std::vector<std::shared_ptr<const eng::AudioClip>> listAudioClip;

protected:
    void onEnable() override;
};

} // namespace tap

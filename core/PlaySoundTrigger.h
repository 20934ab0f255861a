#pragma once
#include "core/DoTrigger.h"
#include "engine/AudioClip.h"

#include <memory>
#include <vector>

namespace tap {

// Starts every clip of its list at once, each on its own effects channel at the stored
// effects volume. Template field "listAudioClip": ["res:Audio/x", ...].
class PlaySoundTrigger : public DoTrigger {
public:
    void readFields(const eng::FieldReader& fields) override;
    void Trigger() override;

    std::vector<std::shared_ptr<const eng::AudioClip>> listAudioClip;
};

} // namespace tap

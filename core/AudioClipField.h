#pragma once
#include "engine/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Component;
class FieldReader;
} // namespace eng

namespace tap {

// Clip lists of sound components, written ["res:Audio/x", ...] and loaded at once through
// the audio loader.
class AudioClipField {
public:
    // A clip that could not be loaded stays in the list as none, so its player reports it
    // when played; an entry that is no "res:" reference is logged and left out.
    static std::vector<std::shared_ptr<const eng::AudioClip>> readList(const eng::FieldReader& fields,
                                                                       const eng::Component& owner,
                                                                       std::string_view key);
};

} // namespace tap

#pragma once
#include "engine/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Component;
class Engine;
class FieldReader;
} // namespace eng

namespace tap {

// Clip fields of sound components, written "res:Audio/x" or ["res:Audio/x", ...] and loaded
// at once through the audio loader.
class AudioClipField {
public:
    // None when the field is left out; a field that is no "res:" reference, or a clip that
    // could not be loaded, is logged and reads none.
    static std::shared_ptr<const eng::AudioClip> read(const eng::FieldReader& fields, const eng::Component& owner,
                                                      std::string_view key);

    // A clip that could not be loaded stays in the list as none, so its player reports it
    // when played; an entry that is no "res:" reference is logged and left out.
    static std::vector<std::shared_ptr<const eng::AudioClip>> readList(const eng::FieldReader& fields,
                                                                       const eng::Component& owner,
                                                                       std::string_view key);
    // The clip at a content path ("MusicData/x_Inst"), loaded now; none (logged) when it
    // cannot be loaded or the engine has no sound.
    static std::shared_ptr<const eng::AudioClip> loadNow(eng::Engine& engine, std::string_view path);
};

} // namespace tap

/*
 * Constants from which AudioManager2 builds clip paths and finds its stored settings.
 */
#pragma once
#include <string_view>

namespace tap {

// Clip folders and the stored-settings keys of the sound volumes.
struct AudioConstants {
    // The slash belongs to the value, because folder and name are joined directly: "Audio/" and
    // "clickText" give "Audio/clickText".
    static constexpr std::string_view BACKGROUND_FOLDER = "Audio/";
    static constexpr std::string_view SFX_FOLDER = "Audio/";
    static constexpr std::string_view VOICE_FOLDER = "Audio/";
    // Changing a key's text would leave values already stored under the old text unread.
    static constexpr std::string_view MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
    static constexpr std::string_view SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static constexpr std::string_view VOICES_VOLUME_KEY = "VOICES_VOLUME_KEY";
    static constexpr std::string_view BGM_ISLOOP_KEY = "BGM_ISLOOP_KEY";
    static constexpr std::string_view ALL_SOUND_KEY = "ALL_SOUND_KEY";
};

} // namespace tap

#pragma once
#include <filesystem>

namespace demo {

// The rating popup's art, atlas "popup/ratings": the words the player sees for each rating
// ("sick", "good", "bad", "shit" frames showing "Sick", "Good", "Bad", "Shit"), the combo
// digits "digit0" .. "digit9" and the "x" before a combo count.
inline constexpr const char* kPopupAtlas = "popup/ratings";
void writePopupArt(const std::filesystem::path& assets);

} // namespace demo

#pragma once
#include "engine/Json.h"

#include <filesystem>

namespace demo {

// The templates the battle builds its notes and tap line from, assembled from the note skin
// and rating art. Their content paths, as the maps name them.
inline constexpr const char* kShortNoteTemplate = "notes/ShortNote";
inline constexpr const char* kLongNoteTemplate = "notes/LongNote";
inline constexpr const char* kTapAreaTemplate = "notes/TapArea";
inline constexpr const char* kTapEffectTemplate = "notes/TapEffect";

// Writes the four templates above below the content folder.
void writeNoteTemplates(const std::filesystem::path& assets);

// A map's rating popup, "RatingPopup", a child of the map's root: the four rating words and
// the combo text on a canvas over the screen, so the popup stays put while the stage moves with
// the focus.
eng::Json ratingPopupObject();

} // namespace demo

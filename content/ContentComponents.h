#pragma once

namespace tap {

// Registers the song-content components that templates and packs may create
// (maps, characters, note events), and the content's hooks into the level selection.
void registerContentComponents();

} // namespace tap

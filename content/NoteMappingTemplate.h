#pragma once
#include <memory>
#include <string>

namespace eng {
class Template;
}

namespace tap {

// One template entry of a map's note mapping: the note objects of notes of this id and tag,
// on the sides its noteType names (0 both, 1 the opponent's notes, 2 the player's).
struct NoteMappingTemplate {
    int id = 0;
    std::string tag;
    // The short note's object, and every note's when isShortNoteOnly.
    std::shared_ptr<const eng::Template> template_;
    std::shared_ptr<const eng::Template> templateLong;
    bool isShortNoteOnly = false;
    int noteType = 0;
};

} // namespace tap

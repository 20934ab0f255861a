#pragma once
#include "tools/demo/DemoCatalogue.h"

#include "engine/Json.h"

#include <filesystem>
#include <string>

namespace demo {

// Where a singer stands in a template tree.
struct Placement {
    // The object's path from the template's root ("Player"); empty for the root itself.
    std::string path;
    double x = 0, y = 0, scale = 1;
    int sortingOrder = 0;
};

// A singer's template object: its sprite, animator and Character, and a "foot" child at
// the point that stands on the stage.
eng::Json characterObject(const DemoCharacter& character, const Placement& at);

// Writes "chars/<id>.tmpl", the singer alone, for the pickers.
void writeCharacterTemplate(const DemoCharacter& character, const std::filesystem::path& assets);

} // namespace demo

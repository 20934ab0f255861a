#pragma once
#include "tools/demo/ArtFigure.h"
#include "tools/demo/DemoCatalogue.h"

namespace demo {

// How each demo singer looks; throws std::runtime_error for an id without a look.
Look characterLook(const DemoCharacter& character);

} // namespace demo

#pragma once
#include "engine/Key.h"

namespace eng {

// The engine key for an SDL key code (Key::Unknown for keys the game never reads).
Key keyFromSdl(int sdlKeycode);

} // namespace eng

#pragma once
#include "app/CommandLine.h"

#include "engine/EngineConfig.h"

namespace eng {
class Engine;
}

namespace app {

// The engine settings the command line asks for, in window or headless mode.
eng::EngineConfig engineConfig(const CommandLine& cl, bool headless);

// Everything a run needs before its first scene: component types, sound, the desktop
// stand-ins of the phone services and the game's tuning defaults.
void installServices(eng::Engine& engine, const CommandLine& cl);

} // namespace app

/*
 * Logs the request, then passes it to the engine.
 */
#include "platform/DesktopAppQuit.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

void DesktopAppQuit::quit() {
    eng::Log::info("Quit requested");
    engine_.quit();
}

} // namespace platform

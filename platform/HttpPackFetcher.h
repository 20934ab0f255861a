#pragma once
#include "platform/DesktopPackDelivery.h"

#include <string>

namespace eng {
class Engine;
}

namespace platform {

// Fetches a missing pack as "<baseUrl>/<name>.zip" over the engine's HTTP transport
// into the place the delivery chose. Only http and https base addresses are used;
// anything else fetches nothing and every pack reads as not found.
PackFetcher httpPackFetcher(eng::Engine& engine, std::string baseUrl);

} // namespace platform

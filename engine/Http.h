#pragma once
#include "engine/HttpTypes.h"

#include <memory>

namespace eng {

class Engine;

// Makes `transport` the engine's HTTP transport (in its services) and pumps it in each
// frame's queue phase, where completions belong. Replaces any transport installed before;
// requests still pending on a replaced transport end with it. Nullptr uninstalls.
void installHttp(Engine& engine, std::shared_ptr<HttpTransport> transport);

// The installed transport; the real client is installed on first use when none is.
HttpTransport& http(Engine& engine);

} // namespace eng

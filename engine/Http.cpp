#include "engine/Http.h"

#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"

namespace eng {
namespace {

// Kept in the services so a second install does not add a second pump.
struct HttpPump {
    Engine::HookId hook;
};

} // namespace

void installHttp(Engine& engine, std::shared_ptr<HttpTransport> transport) {
    Services& services = engine.services();
    if (auto* pump = services.get<HttpPump>()) engine.removePhaseHook(pump->hook);
    services.remove<HttpPump>();
    services.remove<HttpTransport>();
    if (!transport) return;

    // The services own the transport: one removed from them by other means stops being pumped.
    const auto hook = engine.addPhaseHook(FramePhase::Queue, [pumped = std::weak_ptr(transport)] {
        if (auto t = pumped.lock()) t->update();
    });
    services.set<HttpTransport>(std::move(transport));
    services.set(std::make_shared<HttpPump>(HttpPump{hook}));
}

HttpTransport& http(Engine& engine) {
    if (auto* transport = engine.services().get<HttpTransport>()) return *transport;
    // Headless frames may be microseconds long: wait for sockets there, never in a windowed frame.
    const auto wait = std::chrono::milliseconds(engine.config().headless ? 1 : 0);
    installHttp(engine, std::make_shared<CurlHttpClient>(wait));
    return *engine.services().get<HttpTransport>();
}

} // namespace eng

/*
 * Sends pings to one address, taken from the field or else from the services' configuration, in
 * two independent ways. checkNetwork answers its caller and leaves the component's state alone.
 * The periodic path runs from onStep through ping to settlePing, which counts failures in a row
 * and settles isConnected.
 */
#include "core/NetworkConnectionStatus.h"

#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "platform/ServicesConfig.h"

namespace tap {
namespace {

// A ping never hangs: a button waiting on the answer must come back.
eng::HttpRequest pingRequest(std::string address) {
    return {.url = std::move(address),
            .connectTimeoutSeconds = NetworkConnectionStatus::kTimeoutSeconds,
            .totalTimeoutSeconds = NetworkConnectionStatus::kTimeoutSeconds};
}

} // namespace

void NetworkConnectionStatus::readFields(const eng::FieldReader& fields) {
    if (auto url = fields.node()["checkNetworkURL"].asText()) checkNetworkURL = *url;
    eng::readField(fields, object(), "checkNetworkTime", checkNetworkTime);
    eng::readField(fields, object(), "checkNetworkCount", checkNetworkCount);
    eng::readField(fields, object(), "pingWhenEnabled", pingWhenEnabled);
}

void NetworkConnectionStatus::onEnable() {
    if (pingWhenEnabled) SetActive(true);
}

void NetworkConnectionStatus::onStart() { ins = this; }

void NetworkConnectionStatus::onStep() {
    if (!isChecking) return;
    // The time carries on from where it stood when checking was turned off, since SetActive does
    // not clear it. From a fresh start the first ping waits a full checkNetworkTime.
    currentTime += static_cast<float>(engine().time().dt());
    if (currentTime > checkNetworkTime) {
        ping();
        currentTime = 0;
    }
}

void NetworkConnectionStatus::SetActive(bool active) { isChecking = active; }

std::string NetworkConnectionStatus::pingAddress() const {
    if (!checkNetworkURL.empty()) return checkNetworkURL;
    const auto* config = engine().services().get<platform::ServicesConfig>();
    return config ? config->connectivityCheckUrl : std::string();
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
    const std::string address = pingAddress();
    if (address.empty()) {
        // Queued rather than called here, so the caller's code never runs inside its own
        // checkNetwork call.
        engine().queue().post([callback = std::move(callback)] {
            if (callback) callback(true);
        });
        return;
    }
    eng::http(engine()).send(pingRequest(address), [callback = std::move(callback)](const eng::HttpResult& result) {
        if (callback) callback(result.ok());
    });
}

void NetworkConnectionStatus::ping() {
    const std::string address = pingAddress();
    if (address.empty()) {
        settlePing(true, address);
        return;
    }
    eng::http(engine()).send(pingRequest(address),
                             [self = eng::Ref<NetworkConnectionStatus>(this), address](const eng::HttpResult& result) {
                                 // The component may be gone before the answer comes; self then
                                 // tests false and the result is dropped.
                                 if (self) self->settlePing(result.ok(), address);
                             });
}

void NetworkConnectionStatus::settlePing(bool reached, const std::string& address) {
    // With a checkNetworkCount of 3, two failures leave isConnected true, and the third clears it
    // and stops the periodic ping; a success in between starts the count again from 0.
    numberError = reached ? 0 : numberError + 1;
    if (numberError < checkNetworkCount) {
        isConnected = true;
        return;
    }
    isConnected = false;
    eng::Log::info("CHECKED NETWORK ERROR :: PING URL {}", eng::text::escapeControlBytes(address));
    SetActive(false);
}

} // namespace tap

#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace tap {

// Tells whether the network is reachable by fetching a ping address: a one-shot check for
// the song launchers and an optional periodic ping that keeps `isConnected`.
// Template type "NetworkConnectionStatus", fields "checkNetworkURL" (empty: the services'
// connectivity address), "checkNetworkTime" (seconds between pings), "checkNetworkCount"
// (failed pings in a row that mark the network unreachable) and "pingWhenEnabled".
// With no ping address at all every check succeeds without a request.
class NetworkConnectionStatus : public eng::Component {
public:
    // A check waits this long (wall time) before it counts as no network.
    static constexpr double kTimeoutSeconds = 5;

    // The instance that started last.
    static inline eng::Ref<NetworkConnectionStatus> ins;

    bool isChecking = false;
    bool isConnected = true;
    std::string checkNetworkURL;
    float currentTime = 0;
    float checkNetworkTime = 5;
    int numberError = 0;
    int checkNetworkCount = 3;
    bool pingWhenEnabled = false;

    // Fetches the ping address once; true when the request ended without an error. Always
    // answers in a later frame, also after this component is gone. Changes no field.
    void checkNetwork(std::function<void(bool)> callback);
    // Turns the periodic ping on or off.
    void SetActive(bool active);

    void readFields(const eng::FieldReader& fields) override;

protected:
    void onEnable() override;
    void onStart() override;
    void onStep() override;

private:
    std::string pingAddress() const;
    void ping();
    void settlePing(bool reached, const std::string& address);
};

} // namespace tap

#pragma once
#include "platform/PackRequest.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AssetPack;
class Engine;
} // namespace eng

namespace platform {

// What every pack delivery shares: the one pack held, one running request per pack, and
// how requests begin and end. Game thread only.
class PackSlot {
public:
    explicit PackSlot(eng::Engine& engine);

    // The request for `name`: one failing in the next frame for a refused name, one done now
    // for the pack held, the running one for that pack; else a new pending request, which
    // `start` sets going (it must not finish the request inside the call).
    std::shared_ptr<PackRequest> request(std::string_view name,
                                         const std::function<void(const std::shared_ptr<PackRequest>&)>& start);

    // Mounts `source` (a zip or folder) as the request's pack, unmounts the pack held before
    // and completes the request; a refused source fails it with PackError::BadPack.
    void deliver(PackRequest& request, const std::filesystem::path& source);
    void fail(PackRequest& request, PackError error);

    std::shared_ptr<eng::AssetPack> held() const;

private:
    void forget(const PackRequest& request);

    eng::Engine& engine_;
    std::shared_ptr<eng::AssetPack> held_;
    std::map<std::string, std::shared_ptr<PackRequest>, std::less<>> running_;
};

} // namespace platform

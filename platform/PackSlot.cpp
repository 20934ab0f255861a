/*
 * Tracks the running requests by name and the one pack held. request hands new work to `start`,
 * and the delivery later ends it through deliver or fail; both drop the running entry before they
 * finish the request.
 */
#include "platform/PackSlot.h"

#include "engine/AssetPack.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"

namespace platform {

PackSlot::PackSlot(eng::Engine& engine) : engine_(engine) {}

std::shared_ptr<PackRequest> PackSlot::request(std::string_view name,
                                               const std::function<void(const std::shared_ptr<PackRequest>&)>& start) {
    auto request = std::make_shared<PackRequest>(std::string(name));
    if (!eng::paths::isContentId(name)) {
        eng::Log::error("Refused asset pack name: {}", eng::text::escapeControlBytes(name));
        // Holds nothing of this slot, so it may outlive it.
        engine_.queue().post([request] { request->fail(PackError::InvalidName); });
        return request;
    }
    // held() is null once the pack has been unmounted, so asking for it then starts a new request.
    if (auto pack = held(); pack && pack->name() == name) {
        request->complete(pack);
        return request;
    }
    if (auto it = running_.find(name); it != running_.end()) return it->second;
    // Entered before `start` runs, so a request for the same name made from inside it gets this
    // one.
    running_.emplace(std::string(name), request);
    eng::Log::info("Asset pack {} requested", name);
    start(request);
    return request;
}

// forget may release the slot's last pointer to the request, so the caller must keep its own
// during the call.
void PackSlot::deliver(PackRequest& request, const std::filesystem::path& source) {
    std::shared_ptr<eng::AssetPack> pack = eng::AssetPack::mount(
        engine_.content(), request.name(), source, eng::AssetPack::cacheFolderIn(engine_.config().dataDir));
    // The earlier pack is still held and mounted after this failure, as the swap happens only
    // below.
    if (!pack) {
        fail(request, PackError::BadPack);
        return;
    }
    forget(request);
    if (held_) held_->unmount();
    held_ = pack;
    eng::Log::info("Asset pack {} delivered", request.name());
    request.complete(std::move(pack));
}

void PackSlot::fail(PackRequest& request, PackError error) {
    // Dropped first, so code woken by the failure can ask again and get a new request.
    forget(request);
    eng::Log::warning("Asset pack {} not delivered: {}", request.name(), describe(error));
    request.fail(error);
}

void PackSlot::forget(const PackRequest& request) {
    // The pointer is compared too, so a request cannot remove another one running under the same
    // name.
    if (auto it = running_.find(request.name()); it != running_.end() && it->second.get() == &request)
        running_.erase(it);
}

std::shared_ptr<eng::AssetPack> PackSlot::held() const { return held_ && held_->mounted() ? held_ : nullptr; }

} // namespace platform

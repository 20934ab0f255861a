#pragma once
#include "platform/PackRequest.h"

#include <memory>
#include <string_view>

namespace platform {

// Delivers asset packs by name and mounts them as extra content roots, one pack held at a
// time: completing a request unmounts the pack held before. A pack is unloaded by unmounting
// it (AssetPack::unmount), and its templates load through AssetPack::loadTemplate.
// Game thread only; set it with engine.services().set<PackDelivery>(...).
class PackDelivery {
public:
    virtual ~PackDelivery() = default;

    // Asks for the pack `name` (a content id). The request is done in a later frame, or
    // inside this call when the pack is held already. Asking for a pack whose request is
    // still running gives that same request.
    virtual std::shared_ptr<PackRequest> request(std::string_view name) = 0;

    // Asks the player whether packs may download over cellular data; done once answered.
    // The answer itself is not reported: ask again while a request still waits for Wi-Fi.
    virtual std::shared_ptr<eng::AsyncOp> showCellularDataConfirmation() = 0;

    // The pack held now (the last one delivered, unless unmounted since), or null.
    virtual std::shared_ptr<eng::AssetPack> held() const = 0;
};

} // namespace platform

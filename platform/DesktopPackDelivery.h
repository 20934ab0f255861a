#pragma once
#include "platform/DeferredCalls.h"
#include "platform/PackDelivery.h"
#include "platform/PackSlot.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Downloads a pack the machine lacks into `destination` (a zip file). Calls `progress`
// (0..1) any number of times, then `done` once, with PackError::None when the file is in
// place; both on the game thread and never inside the fetch call.
using PackFetcher = std::function<void(const std::string& name, const std::filesystem::path& destination,
                                       std::function<void(float)> progress, std::function<void(PackError)> done)>;

// Packs from disk. A request looks for "<name>.zip" or a folder "<name>/" in the pack
// folder, then for an earlier download "Packs/<name>.zip" in the data folder, and last asks
// the fetcher, when there is one, to download it there; a download that will not mount is
// deleted, so the next request fetches it again. A pack found on disk "downloads" in
// `progressSteps` frames, starting the frame after the request. There is no cellular data
// here: the confirmation is answered at once.
class DesktopPackDelivery : public PackDelivery {
public:
    DesktopPackDelivery(eng::Engine& engine, std::filesystem::path packFolder, PackFetcher fetch = {},
                        int progressSteps = 4);

    std::shared_ptr<PackRequest> request(std::string_view name) override;
    std::shared_ptr<eng::AsyncOp> showCellularDataConfirmation() override;
    std::shared_ptr<eng::AssetPack> held() const override { return slot_.held(); }

private:
    void begin(const std::shared_ptr<PackRequest>& request);
    void advance(const std::shared_ptr<PackRequest>& request, std::filesystem::path source, int step);
    // Mounts the source through the slot; a download that is refused is removed.
    void deliver(PackRequest& request, const std::filesystem::path& source);
    void fetch(const std::shared_ptr<PackRequest>& request, const std::filesystem::path& destination);
    std::optional<std::filesystem::path> findOnDisk(const std::string& name) const;
    std::filesystem::path downloadFile(const std::string& name) const;

    std::filesystem::path dataDir_;
    std::filesystem::path packFolder_;
    PackFetcher fetch_;
    int progressSteps_;
    PackSlot slot_;
    DeferredCalls calls_;
};

} // namespace platform

/*
 * Finds a pack on disk or has it fetched, then mounts it through the slot. request() defers
 * begin() to a later frame; begin() chooses between the paced steps of advance(), a fetch, and
 * failure. Both successful routes end in deliver(), and the callbacks go through `calls_`, so they
 * stop once this object is gone.
 */
#include "platform/DesktopPackDelivery.h"

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

// At least one step, since advance() divides by this count.
DesktopPackDelivery::DesktopPackDelivery(eng::Engine& engine, fs::path packFolder, PackFetcher fetch,
                                         int progressSteps)
    : dataDir_(engine.config().dataDir),
      packFolder_(std::move(packFolder)),
      fetch_(std::move(fetch)),
      progressSteps_(std::max(1, progressSteps)),
      slot_(engine),
      calls_(engine) {}

std::shared_ptr<PackRequest> DesktopPackDelivery::request(std::string_view name) {
    // The slot's callback only posts begin(), so no search or mount runs inside the caller's
    // request.
    return slot_.request(name, [this](const std::shared_ptr<PackRequest>& r) { calls_.post([this, r] { begin(r); }); });
}

std::shared_ptr<eng::AsyncOp> DesktopPackDelivery::showCellularDataConfirmation() {
    auto answered = std::make_shared<eng::AsyncOp>();
    // Finished before it is returned, so the caller gets an operation that is already complete.
    answered->finish();
    return answered;
}

// The pack folder comes first, so a pack there takes precedence over a download of the same name.
// The error_code overloads make an unreadable path count as absent instead of throwing.
std::optional<fs::path> DesktopPackDelivery::findOnDisk(const std::string& name) const {
    std::error_code ec;
    if (!packFolder_.empty())
        for (const fs::path& candidate : {packFolder_ / (name + ".zip"), packFolder_ / name})
            if (fs::exists(candidate, ec)) return candidate;
    const fs::path downloaded = downloadFile(name);
    if (!downloaded.empty() && fs::is_regular_file(downloaded, ec)) return downloaded;
    return std::nullopt;
}

// Empty without a data folder, which callers take to mean that downloads are impossible.
fs::path DesktopPackDelivery::downloadFile(const std::string& name) const {
    return dataDir_.empty() ? fs::path() : dataDir_ / "Packs" / (name + ".zip");
}

void DesktopPackDelivery::begin(const std::shared_ptr<PackRequest>& request) {
    if (std::optional<fs::path> source = findOnDisk(request->name())) {
        advance(request, std::move(*source), 1);
        return;
    }
    const fs::path destination = downloadFile(request->name());
    // The folder is created only when there is a fetcher and a place to download to.
    if (fetch_ && !destination.empty() && eng::ensureFolder(destination.parent_path())) {
        fetch(request, destination);
        return;
    }
    eng::Log::warning("Asset pack {} is neither in {} nor downloaded{}", request->name(), packFolder_.string(),
                      fetch_ ? "" : ", and nothing fetches packs");
    slot_.fail(*request, PackError::NotFound);
}

void DesktopPackDelivery::advance(const std::shared_ptr<PackRequest>& request, fs::path source, int step) {
    // With 4 steps the reports are 0.25, 0.5, 0.75 and 1, one per frame, and the pack is delivered
    // in the same call as the last.
    request->report(PackStatus::Downloading, static_cast<float>(step) / static_cast<float>(progressSteps_));
    if (step >= progressSteps_) {
        deliver(*request, source);
        return;
    }
    calls_.post([this, request, source = std::move(source), step] { advance(request, source, step + 1); });
}

void DesktopPackDelivery::deliver(PackRequest& request, const fs::path& source) {
    slot_.deliver(request, source);
    // Only a BadPack refusal of this object's own download goes on to the removal; files in the
    // pack folder are never deleted.
    if (request.error() != PackError::BadPack || source != downloadFile(request.name())) return;
    // A damaged download found on disk would fail every later request without a new fetch.
    std::error_code ec;
    fs::remove(source, ec);
    eng::Log::warning("Asset pack {}: the refused download {} is discarded", request.name(), source.string());
}

void DesktopPackDelivery::fetch(const std::shared_ptr<PackRequest>& request, const fs::path& destination) {
    request->report(PackStatus::Downloading, 0);
    auto progress = calls_.guard<float>([request](float p) { request->report(PackStatus::Downloading, p); });
    auto done = calls_.guard<PackError>([this, request, destination](PackError error) {
        // The request may have ended while the download ran; a finished one is neither delivered
        // nor failed again.
        if (request->isDone()) return;
        if (error == PackError::None)
            deliver(*request, destination);
        else
            slot_.fail(*request, error);
    });
    fetch_(request->name(), destination, std::move(progress), std::move(done));
}

} // namespace platform

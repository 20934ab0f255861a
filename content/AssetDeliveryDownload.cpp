/*
 * Loads one named content pack at a time through the platform's delivery service and hands out
 * song maps from it. LoadPack drops the previous state and starts the Load routine, which checks
 * its request once a frame and ends in one of two ways: it publishes the pack and its name, or it
 * goes through Fail. Both ends set isDone before running the caller's action, so code polling the
 * flag and code waiting for the action agree.
 */
#include "content/AssetDeliveryDownload.h"

#include "core/CommonUtils.h"
#include "core/Song.h"
#include "engine/AssetPack.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "platform/PackDelivery.h"

#include <fmt/format.h>

namespace tap {

void AssetDeliveryDownload::LoadPack(std::shared_ptr<Song> song, std::function<void()> successCallback,
                                     std::function<void()> failCallback) {
    // One load at a time: the earlier one must not report into this one.
    stopRoutine(loading_);
    isDone = false;
    weekId = "";
    if (currentAsset) {
        currentAsset->unmount();
        currentAsset.reset();
    }
    loading_ = startRoutine(Load(song ? song->weekId : std::string(), std::move(successCallback),
                                 std::move(failCallback)));
}

// The arguments are taken by value because the routine outlives the call that starts it:
// references to the caller's strings or actions could dangle after the first wait.
eng::Routine AssetDeliveryDownload::Load(std::string packName, std::function<void()> successCallback,
                                         std::function<void()> failCallback) {
    // The name becomes a content root's name: refuse anything but a plain id before asking.
    if (!eng::paths::isContentId(packName)) {
        // This name has not passed the id check, so its control bytes are escaped before it
        // reaches the log.
        Fail(eng::text::escapeControlBytes(packName), platform::describe(platform::PackError::InvalidName),
             failCallback);
        co_return;
    }
    // Held in the routine's own frame, so the service stays alive across the waits below.
    const std::shared_ptr<platform::PackDelivery> delivery = engine().services().share<platform::PackDelivery>();
    if (!delivery) {
        Fail(packName, "no pack delivery service", failCallback);
        co_return;
    }
    const std::shared_ptr<platform::PackRequest> request = delivery->request(packName);
    for (;;) {
        if (request->isDone()) {
            if (request->error() != platform::PackError::None) {
                Fail(packName, platform::describe(request->error()), failCallback);
                co_return;
            }
            // The state is complete before the action runs, so a success action can already call
            // LoadSongMap.
            isDone = true;
            currentAsset = request->pack();
            weekId = packName;
            CommonUtils::InvokeIfNotNull(successCallback);
            eng::Log::info("All asset packs loaded");
            co_return;
        }
        // Both sides of the division are integers, so the text shows whole percents: a progress of
        // 0.4567 becomes 4567, then 45.
        statusText = fmt::format("Downloading data...{}%", static_cast<int>(request->downloadProgress() * 10000) / 100);
        if (request->status() == platform::PackStatus::WaitingForWifi) {
            for (;;) {
                co_await delivery->showCellularDataConfirmation();
                // The service takes the answer in its own time: look a frame later, so that a
                // download the player allowed is not asked about again.
                co_await eng::nextFrame();
                if (request->status() != platform::PackStatus::WaitingForWifi) break;
            }
        }
        co_await eng::nextFrame();
    }
}

void AssetDeliveryDownload::Fail(const std::string& packName, std::string_view reason,
                                 const std::function<void()>& failCallback) {
    // Only the flag changes here; currentAsset and weekId stay cleared as LoadPack left them.
    isDone = true;
    eng::Log::error("Couldn't load pack {} : {}", packName, reason);
    CommonUtils::InvokeIfNotNull(failCallback);
}

std::shared_ptr<const eng::Template> AssetDeliveryDownload::LoadSongMap(const Song& song) const {
    // Guards against serving a map from another week's pack, for instance when the song changed
    // after the last load.
    if (!currentAsset || weekId != song.weekId) return nullptr;
    return currentAsset->loadTemplate("maps/" + song.id);
}

} // namespace tap

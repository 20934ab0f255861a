#pragma once
#include "core/Singleton.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AssetPack;
class Template;
} // namespace eng

namespace tap {

class Song;

// Fetches the asset pack of a song's week before the battle loads, reports its progress
// for the loading overlay and holds the one loaded pack for the battle to take maps from.
class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload> {
public:
    // The last requested pack has finished loading, with or without success.
    bool isDone = false;
    // The pack of the last successful request; none while loading and after a failure.
    std::shared_ptr<eng::AssetPack> currentAsset;
    // The name of the pack in currentAsset; "" while loading and after a failure.
    std::string weekId;
    // Progress text for the loading overlay.
    std::string statusText;

    // Releases the pack held, then loads the pack named song->weekId; either action may be
    // empty. A pack the delivery holds already is done when this returns. A later call
    // stops this one: its actions never run.
    void LoadPack(std::shared_ptr<Song> song, std::function<void()> successCallback,
                  std::function<void()> failCallback);

    // The song's map ("maps/" + id) from the held pack when it is the song's week; else none.
    std::shared_ptr<const eng::Template> LoadSongMap(const Song& song) const;

private:
    eng::Routine Load(std::string packName, std::function<void()> successCallback,
                      std::function<void()> failCallback);
    void Fail(const std::string& packName, std::string_view reason, const std::function<void()>& failCallback);

    eng::RoutineHandle loading_;
};

} // namespace tap

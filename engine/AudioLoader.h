#pragma once
#include "engine/AudioDecoder.h"
#include "engine/AudioLoad.h"
#include "engine/AudioWorker.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Content;
class GameThreadQueue;

// Makes clips from the game's content, the data folder, files and memory. Files are read
// and decoded on a worker thread; every load completes through the game-thread queue,
// failures too, and a failure is logged once with its reason. Clips from content are
// shared while anyone holds them. Game thread only.
class AudioLoader {
public:
    // The queue must outlive the loader. An empty data folder refuses data-folder loads.
    AudioLoader(GameThreadQueue& queue, Content& content, std::filesystem::path dataFolder, AudioReadMode mode);
    ~AudioLoader();
    AudioLoader(const AudioLoader&) = delete;
    AudioLoader& operator=(const AudioLoader&) = delete;

    // A content path without extension ("Audio/click"): the first of .mp3, .wav, .ogg.
    std::shared_ptr<AudioLoad> loadContent(std::string_view path);
    // The song "MusicData/<name>.mp3": a copy in the data folder wins over the game's own.
    std::shared_ptr<AudioLoad> loadMusic(std::string_view name);
    // The file loadMusic reads for `name`; none when there is no such song.
    std::optional<std::filesystem::path> musicFile(std::string_view name) const;
    // A file below the data folder ("MusicData/Bài hát 1.mp3").
    std::shared_ptr<AudioLoad> loadDataFile(std::string_view name);
    // Any file, by its full path (what a "file://" address names; the caller strips the scheme).
    std::shared_ptr<AudioLoad> loadFile(std::filesystem::path file);
    // Sound that arrived in memory (an HTTP reply); `name` names the clip.
    std::shared_ptr<AudioLoad> loadMemory(std::string name, std::vector<std::uint8_t> bytes);

    // loadContent, finished inside this call: for short effects. Null (logged) on failure.
    std::shared_ptr<const AudioClip> loadContentNow(std::string_view path);

    // Blocks until the worker has handed every load asked for so far to the queue;
    // headless frames call it so that loads complete at the next queue phase.
    void waitForWorker();

private:
    using Cache = std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>>;
    struct MusicSource {
        std::filesystem::path file;
        bool inContent = false;
    };

    std::optional<MusicSource> findMusic(std::string_view name) const;

    std::shared_ptr<AudioLoad> start(std::string source);
    void readFile(const std::shared_ptr<AudioLoad>& load, std::filesystem::path file, bool shared);
    void completeLater(const std::shared_ptr<AudioLoad>& load, AudioReadResult result, std::string cacheKey = {});
    std::shared_ptr<const AudioClip> cached(const std::filesystem::path& file) const;

    GameThreadQueue& queue_;
    Content& content_;
    std::filesystem::path dataFolder_;
    AudioReadMode mode_;
    // Shared with completions waiting in the queue, which may outlive the loader.
    std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
    // Last member: joined first, while the rest is still whole.
    AudioWorker worker_;
};

} // namespace eng

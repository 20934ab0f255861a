/*
 * Finds sounds by name, decodes them on a worker and completes each load through the game-thread
 * queue. Cache hits and names that cannot be found take the same queue, so callers handle every
 * asynchronous load alike. The cache keeps weak references, so a clip is reused only while
 * something else still holds it. Only loadContentNow() skips the worker and queue and decodes on
 * the calling thread.
 */
#include "engine/AudioLoader.h"

#include "engine/Content.h"
#include "engine/FileRead.h"
#include "engine/GameThreadQueue.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <exception>
#include <new>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

AudioReadResult readAndDecode(const fs::path& file, AudioReadMode mode) {
    std::string problem;
    const std::optional<std::string> text = readWholeFile(file, &problem);
    if (!text) return {nullptr, "the file " + problem};
    // The decoder takes unsigned bytes, so the text is copied; the clip is named after the file
    // without folder or extension.
    const std::vector<std::uint8_t> bytes(text->begin(), text->end());
    return AudioDecoder::read(file.stem().string(), bytes, mode);
}

// Decoding a whole song allocates a lot; running out of memory fails that load only.
template <typename Read>
AudioReadResult guarded(Read read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return {nullptr, "out of memory while decoding"};
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
}

} // namespace

AudioLoader::AudioLoader(GameThreadQueue& queue, Content& content, fs::path dataFolder, AudioReadMode mode)
    : queue_(queue), content_(content), dataFolder_(std::move(dataFolder)), mode_(mode) {}

AudioLoader::~AudioLoader() = default;

std::shared_ptr<AudioLoad> AudioLoader::start(std::string source) { return std::make_shared<AudioLoad>(std::move(source)); }

// Null both for a file never loaded and for one whose clip has since been freed; such an expired
// entry stays until a new load overwrites it.
std::shared_ptr<const AudioClip> AudioLoader::cached(const fs::path& file) const {
    auto it = cache_->find(file.string());
    return it == cache_->end() ? nullptr : it->second.lock();
}

void AudioLoader::completeLater(const std::shared_ptr<AudioLoad>& load, AudioReadResult result, std::string cacheKey) {
    queue_.post([load, result = std::move(result), cacheKey = std::move(cacheKey),
                 cache = std::weak_ptr<Cache>(cache_)]() mutable {
        if (!result.clip) {
            Log::error("Audio clip {} could not be loaded: {}", load->source(), result.error);
        } else if (!cacheKey.empty()) {
            // Stored before complete(), so a callback that asks for the same file again already
            // finds it. An empty key marks a clip that is not shared.
            if (auto c = cache.lock()) (*c)[cacheKey] = result.clip;
        }
        load->complete(std::move(result.clip), std::move(result.error));
    });
}

// The cache is read here on the caller's thread and written in the queued call, never on the
// worker, so it needs no lock. Two loads of one file started before either completes both decode
// it, and the later result stays in the cache.
void AudioLoader::readFile(const std::shared_ptr<AudioLoad>& load, fs::path file, bool shared) {
    if (shared) {
        if (auto clip = cached(file)) return completeLater(load, {clip, ""});
    }
    worker_.run([this, load, file = std::move(file), shared, mode = mode_] {
        AudioReadResult result = guarded([&] { return readAndDecode(file, mode); });
        completeLater(load, std::move(result), shared ? file.string() : std::string());
    });
}

std::shared_ptr<AudioLoad> AudioLoader::loadContent(std::string_view path) {
    auto load = start(std::string(path));
    if (auto file = content_.locate(path, {".mp3", ".wav", ".ogg"}))
        readFile(load, std::move(*file), true);
    else
        completeLater(load, {nullptr, "not found in the content"});
    return load;
}

std::shared_ptr<AudioLoad> AudioLoader::loadMusic(std::string_view name) {
    auto load = start("MusicData/" + std::string(name) + ".mp3");
    if (auto source = findMusic(name)) {
        // Only the game's own files are shared between loads; a data-folder copy may be replaced.
        readFile(load, std::move(source->file), source->inContent);
    } else {
        completeLater(load, {nullptr, "not found in the data folder or the game's content"});
    }
    return load;
}

std::optional<std::filesystem::path> AudioLoader::musicFile(std::string_view name) const {
    auto source = findMusic(name);
    if (!source) return std::nullopt;
    return std::move(source->file);
}

// A copy in the data folder wins over the game's own. For "song" it tries MusicData/song.mp3 in
// the data folder, then the content path MusicData/song, where locate() is given the extension.
std::optional<AudioLoader::MusicSource> AudioLoader::findMusic(std::string_view name) const {
    const std::string dataName = "MusicData/" + std::string(name) + ".mp3";
    std::error_code ec;
    // With `ec`, a file system error counts as no file instead of throwing.
    if (!dataFolder_.empty() && paths::isDataName(dataName) && fs::is_regular_file(dataFolder_ / dataName, ec))
        return MusicSource{dataFolder_ / dataName, false};
    const std::string contentPath = "MusicData/" + std::string(name);
    if (!paths::isContentPath(contentPath)) return std::nullopt;
    if (auto file = content_.locate(contentPath, {".mp3"})) return MusicSource{std::move(*file), true};
    return std::nullopt;
}

std::shared_ptr<AudioLoad> AudioLoader::loadDataFile(std::string_view name) {
    auto load = start(std::string(name));
    if (dataFolder_.empty())
        completeLater(load, {nullptr, "there is no data folder"});
    else if (!paths::checkDataName(name))
        completeLater(load, {nullptr, "the name is not a plain data-folder name"});
    else
        readFile(load, dataFolder_ / std::string(name), false);
    return load;
}

// Not shared, so each call reads the file again and sees changes on disk.
std::shared_ptr<AudioLoad> AudioLoader::loadFile(fs::path file) {
    auto load = start(file.string());
    readFile(load, std::move(file), false);
    return load;
}

std::shared_ptr<AudioLoad> AudioLoader::loadMemory(std::string name, std::vector<std::uint8_t> bytes) {
    auto load = start(name);
    // The job owns the bytes, so the caller need not keep them.
    worker_.run([this, load, name = std::move(name), bytes = std::move(bytes), mode = mode_] {
        completeLater(load, guarded([&] { return AudioDecoder::read(name, bytes, mode); }));
    });
    return load;
}

// Blocks while reading and decoding. It touches the cache directly, so call it on the game thread,
// where the queued calls write it too.
std::shared_ptr<const AudioClip> AudioLoader::loadContentNow(std::string_view path) {
    const auto file = content_.locate(path, {".mp3", ".wav", ".ogg"});
    if (!file) {
        Log::error("Audio clip {} could not be loaded: not found in the content", path);
        return nullptr;
    }
    if (auto clip = cached(*file)) return clip;
    AudioReadResult result = guarded([&] { return readAndDecode(*file, mode_); });
    if (!result.clip) {
        Log::error("Audio clip {} could not be loaded: {}", path, result.error);
        return nullptr;
    }
    (*cache_)[file->string()] = result.clip;
    return result.clip;
}

// Waits for decoding only; the results are then in the queue, and the loads become done when it
// runs.
void AudioLoader::waitForWorker() { worker_.waitIdle(); }

} // namespace eng

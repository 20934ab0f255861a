/*
 * Finds assets under a list of root folders, parses them and shares the results. Each synchronous
 * load checks the path, looks in its cache, searches the mounts and then the base root, and caches
 * what parsed well; templates registered in code are looked up before all that. Background loads
 * are queued and run the same synchronous loaders from update(), which also serves release
 * requests. Changing the mounts clears the caches but leaves registered templates and queued loads
 * alone.
 */
#include "engine/Content.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

// One spelling per root, so that unmount finds what mount stored.
fs::path normalRoot(const fs::path& root) {
    fs::path p = root.lexically_normal();
    // A trailing slash leaves an empty last part: "packs/a/" becomes "packs/a", so both spellings
    // compare equal.
    if (p.filename().empty() && p.has_parent_path()) p = p.parent_path();
    return p;
}

// Whether `file`, symlinks resolved, lies below `root`.
bool staysInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    // A path that cannot be resolved counts as outside, so an error refuses the file.
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    if (r.filename().empty()) r = r.parent_path();
    // Compares whole path parts, not characters: "/data/pack2/x" shares a text prefix with
    // "/data/pack" but differs at the part "pack2". The file must also have parts left over, so
    // the root itself does not pass.
    const auto [rootEnd, fileAt] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return rootEnd == r.end() && fileAt != f.end();
}

// Binary mode keeps the bytes as they are on disk, with no line-ending conversion. An empty file
// gives an empty string, not nullopt.
std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Cannot read content file {}", file.string());
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Json> readJson(const fs::path& file, std::string_view path) {
    const std::optional<std::string> text = readFile(file);
    if (!text) return std::nullopt;
    Json json;
    std::string error;
    if (!parseJson(*text, json, &error)) {
        Log::error("Invalid JSON in {} ({}): {}", path, file.filename().string(), error);
        return std::nullopt;
    }
    return json;
}

} // namespace

Content::Content(fs::path baseRoot, int asyncFrames)
    : base_(std::move(baseRoot)), asyncFrames_(std::max(1, asyncFrames)) {}

Content::~Content() = default;

void Content::mount(fs::path root) {
    root = normalRoot(root);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) Log::warning("Mounted content root is not a folder: {}", root.string());
    // Removing an equal entry first keeps each root in the list once, so a single unmount is
    // enough. A root that is not a folder is still mounted after the warning.
    std::erase(mounts_, root);
    mounts_.insert(mounts_.begin(), std::move(root));
    clearCache();
}

bool Content::unmount(const fs::path& root) {
    if (std::erase(mounts_, normalRoot(root)) == 0) return false;
    clearCache();
    return true;
}

// Dropping the cache's pointers does not destroy assets that callers still share. registered_ is
// left out because its templates have no file to be loaded from again.
void Content::clearCache() {
    texts_.clear();
    data_.clear();
    templates_.clear();
}

std::optional<fs::path> Content::search(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    auto tryRoot = [&](const fs::path& root) -> std::optional<fs::path> {
        for (std::string_view extension : extensions) {
            // The extension is appended as text, because replace_extension would cut a name that
            // contains a dot: "v1.2" would become "v1.json" instead of "v1.2.json".
            fs::path file = root / (std::string(path) + std::string(extension));
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            if (staysInside(root, file)) return file;
            // A refused file does not end the search; the next extension or root may still supply
            // the asset.
            Log::warning("Content path leaves its root: {} ({})", path, file.string());
        }
        return std::nullopt;
    };
    for (const fs::path& root : mounts_)
        if (auto file = tryRoot(root)) return file;
    return tryRoot(base_);
}

std::optional<fs::path> Content::locate(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    if (!paths::checkContentPath(path)) return std::nullopt;
    return search(path, extensions);
}

bool Content::exists(std::string_view path) const {
    if (!paths::checkContentPath(path)) return false;
    // Registered templates have no file, so they are checked before the disk.
    if (registered_.find(path) != registered_.end()) return true;
    return search(path, {".txt", ".json", ".bytes", ".tmpl"}).has_value();
}

// Shared path for the cached kinds. A hit returns without touching the disk, so a changed file
// goes unseen until its entry is dropped. Failures are not cached: a missing or invalid asset is
// tried again, and logged again, on the next call.
template <class T, class Parse>
std::shared_ptr<const T> Content::load(Cache<T>& cache, std::string_view path,
                                       std::initializer_list<std::string_view> extensions, Parse parse) {
    if (!paths::checkContentPath(path)) return nullptr;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::optional<fs::path> file = search(path, extensions);
    if (!file) {
        Log::warning("Content not found: {}", path);
        return nullptr;
    }
    std::shared_ptr<const T> asset = parse(*file);
    if (asset) cache.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<const TextAsset> Content::loadText(std::string_view path) {
    return load(texts_, path, {".txt", ".json", ".bytes"}, [&](const fs::path& file) -> std::shared_ptr<const TextAsset> {
        std::optional<std::string> text = readFile(file);
        if (!text) return nullptr;
        return std::make_shared<const TextAsset>(TextAsset{std::string(path), std::move(*text)});
    });
}

std::shared_ptr<const DataAsset> Content::loadData(std::string_view path) {
    return load(data_, path, {".json"}, [&](const fs::path& file) -> std::shared_ptr<const DataAsset> {
        std::optional<Json> json = readJson(file, path);
        if (!json) return nullptr;
        return std::make_shared<const DataAsset>(DataAsset{std::string(path), std::move(*json)});
    });
}

std::shared_ptr<const Template> Content::loadTemplate(std::string_view path) {
    // Needs no path check first, since addTemplate stores only paths that passed it.
    if (auto it = registered_.find(path); it != registered_.end()) return it->second;
    return load(templates_, path, {".tmpl"}, [&](const fs::path& file) -> std::shared_ptr<const Template> {
        std::optional<Json> json = readJson(file, path);
        if (!json) return nullptr;
        if (!json->is_object()) {
            Log::error("Template {} is not a JSON object", path);
            return nullptr;
        }
        return std::make_shared<const Template>(std::string(path), std::move(*json));
    });
}

void Content::addTemplate(std::string path, Json tree) {
    if (!paths::checkContentPath(path)) return;
    if (!tree.is_object()) {
        Log::error("Template {} is not a JSON object", path);
        return;
    }
    // path is copied into the template here because the next line moves it into the map key.
    // Replacing an entry leaves the earlier template alive for whoever still holds it.
    auto t = std::make_shared<const Template>(path, std::move(tree));
    registered_.insert_or_assign(std::move(path), std::move(t));
}

template <class T>
Content::AsyncLoad<T> Content::startLoad(std::string_view path,
                                         std::shared_ptr<const T> (Content::*loadNow)(std::string_view)) {
    auto op = std::make_shared<AsyncResult<std::shared_ptr<const T>>>();
    // The closure owns a copy of the path, as the caller's view may be gone by the time it runs.
    // It looks the asset up only then, so mounts made in the meantime count.
    pending_.push_back({op, 0, [this, op, loadNow, path = std::string(path)] {
                            std::shared_ptr<const T> asset = (this->*loadNow)(path);
                            op->finish(asset ? std::optional(std::move(asset)) : std::nullopt);
                        }});
    return op;
}

Content::AsyncLoad<TextAsset> Content::loadTextAsync(std::string_view path) {
    return startLoad(path, &Content::loadText);
}

Content::AsyncLoad<DataAsset> Content::loadDataAsync(std::string_view path) {
    return startLoad(path, &Content::loadData);
}

Content::AsyncLoad<Template> Content::loadTemplateAsync(std::string_view path) {
    return startLoad(path, &Content::loadTemplate);
}

std::shared_ptr<AsyncOp> Content::releaseUnused() {
    auto op = std::make_shared<AsyncOp>();
    releases_.push_back(op);
    return op;
}

// With asyncFrames_ at 4, a load reports 0.25, 0.5 and 0.75, then completes on the fourth call.
// Reading and parsing happen inside that last call, so a large asset costs its full time in that
// frame.
void Content::update() {
    std::erase_if(pending_, [this](PendingLoad& load) {
        if (++load.framesDone < asyncFrames_) {
            load.op->setProgress(static_cast<float>(load.framesDone) / static_cast<float>(asyncFrames_));
            return false;
        }
        load.complete();
        return true;
    });
    // Unheld assets stay cached until a release is asked for.
    if (releases_.empty()) return;
    // A count of 1 means the cache is the only owner left.
    auto unheld = [](const auto& entry) { return entry.second.use_count() == 1; };
    std::erase_if(texts_, unheld);
    std::erase_if(data_, unheld);
    std::erase_if(templates_, unheld);
    // Finished only after all three caches are swept, so a completed operation means the sweep is
    // over.
    for (auto& op : releases_) op->finish();
    releases_.clear();
}

} // namespace eng

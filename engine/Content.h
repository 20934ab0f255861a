#pragma once
#include "engine/AsyncOp.h"
#include "engine/Json.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Template;

struct TextAsset {
    std::string path;
    std::string text;
};

struct DataAsset {
    std::string path;
    Json json;
};

// Content by path ("maps/Stage1", "Audio/click": no extension) under the base root
// and extra roots mounted at run time (asset packs). The newest mount is searched
// first, the base root last. Paths must be plain content paths and never resolve
// outside their root, symlinks included. Loads are cached per kind and shared; a
// missing or refused path gives nullptr with a line in the log. Game thread only.
class Content {
public:
    template <class T>
    using AsyncLoad = std::shared_ptr<AsyncResult<std::shared_ptr<const T>>>;

    Content(std::filesystem::path baseRoot, int asyncFrames);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    const std::filesystem::path& baseRoot() const { return base_; }

    // Mounting or unmounting empties the cache, so later loads see the new search
    // order; assets already handed out stay valid. Mounting a root again moves it first.
    void mount(std::filesystem::path root);
    // False when the root was not mounted (the base root never is).
    bool unmount(const std::filesystem::path& root);

    // Any kind of asset: text, data, template (registered or on disk).
    bool exists(std::string_view path) const;
    // The first file `<path><extension>` in search order, trying each extension
    // (".ogg", ".png", with the dot) within a root before the next root.
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;

    // From <path>.txt, <path>.json or <path>.bytes, the first found.
    std::shared_ptr<const TextAsset> loadText(std::string_view path);
    // From <path>.json; invalid JSON is logged and gives nullptr.
    std::shared_ptr<const DataAsset> loadData(std::string_view path);
    // A registered template, else <path>.tmpl (a JSON object).
    std::shared_ptr<const Template> loadTemplate(std::string_view path);
    // Registers a template built in code; it wins over files and is never released.
    void addTemplate(std::string path, Json tree);

    // Background loads: done after the configured number of update() calls (at least
    // one), progress rising in equal steps. The result is empty (std::nullopt) when
    // the asset is missing, refused or invalid, else a non-null asset.
    AsyncLoad<TextAsset> loadTextAsync(std::string_view path);
    AsyncLoad<DataAsset> loadDataAsync(std::string_view path);
    AsyncLoad<Template> loadTemplateAsync(std::string_view path);

    // Drops the cached assets nobody else holds, at the next update(); the
    // operation is done then.
    std::shared_ptr<AsyncOp> releaseUnused();

    // Frame phase: advances background loads and releases.
    void update();

private:
    template <class T>
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    struct PendingLoad {
        std::shared_ptr<AsyncOp> op;
        int framesDone = 0;
        std::function<void()> complete;
    };

    template <class T, class Parse>
    std::shared_ptr<const T> load(Cache<T>& cache, std::string_view path,
                                  std::initializer_list<std::string_view> extensions, Parse parse);
    template <class T>
    AsyncLoad<T> startLoad(std::string_view path, std::shared_ptr<const T> (Content::*load)(std::string_view));
    // locate() for a path already checked.
    std::optional<std::filesystem::path> search(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;
    void clearCache();

    std::filesystem::path base_;
    int asyncFrames_;
    // Newest first.
    std::vector<std::filesystem::path> mounts_;
    Cache<TextAsset> texts_;
    Cache<DataAsset> data_;
    Cache<Template> templates_;
    Cache<Template> registered_;
    std::vector<PendingLoad> pending_;
    std::vector<std::shared_ptr<AsyncOp>> releases_;
};

} // namespace eng

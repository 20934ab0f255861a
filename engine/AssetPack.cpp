/*
 * Adds a folder or an unpacked zip to the content search roots and takes it out again. The
 * constructor does the mounting and is reached only after the source has been accepted, so a
 * refused pack leaves the search order untouched. A zip is extracted into a partial folder that is
 * renamed into place once extraction succeeds.
 */
#include "engine/AssetPack.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"
#include "engine/ZipExtract.h"

#include <system_error>

namespace eng {
namespace fs = std::filesystem;

fs::path AssetPack::cacheFolderIn(const fs::path& dataDir) {
    return dataDir.empty() ? fs::path() : dataDir / "PackCache";
}

AssetPack::AssetPack(Content& content, std::string name, fs::path root, bool unpacked)
    : content_(content), name_(std::move(name)), root_(std::move(root)), unpacked_(unpacked) {
    content_.mount(root_);
}

std::shared_ptr<AssetPack> AssetPack::mount(Content& content, std::string name, const fs::path& source,
                                            const fs::path& cacheFolder) {
    // Checked first, since the name becomes a folder name below the cache folder.
    if (!paths::isContentId(name)) {
        Log::error("Refused asset pack name: {}", text::escapeControlBytes(name));
        return nullptr;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (fs::is_directory(status))
        return std::shared_ptr<AssetPack>(new AssetPack(content, std::move(name), source, false));
    if (fs::is_regular_file(status)) return unpack(content, std::move(name), source, cacheFolder);
    Log::error("Asset pack {} not found at {}", name, source.string());
    return nullptr;
}

std::shared_ptr<AssetPack> AssetPack::unpack(Content& content, std::string name, const fs::path& zipFile,
                                             const fs::path& cacheFolder) {
    if (cacheFolder.empty()) {
        Log::error("Asset pack {} cannot be unpacked: there is no data folder", name);
        return nullptr;
    }
    // '~' never occurs in a pack name, so no pack unpacks over another's partial folder.
    const fs::path partial = cacheFolder / (name + "~partial");
    const fs::path root = cacheFolder / name;
    std::error_code ec;
    // Clears what an interrupted earlier unpack may have left.
    fs::remove_all(partial, ec);
    fs::create_directories(cacheFolder, ec);
    std::string problem;
    if (!extractZip(zipFile, partial, problem)) {
        Log::error("Asset pack {} refused: {}", name, problem);
        return nullptr;
    }
    // The old folder goes only after the new one is fully extracted, so a refused zip leaves it
    // alone. It has to go before the rename, which fails onto a folder that is not empty.
    fs::remove_all(root, ec);
    if (!ec) fs::rename(partial, root, ec);
    if (ec) {
        Log::error("Asset pack {} cannot be put in place at {}: {}", name, root.string(), ec.message());
        fs::remove_all(partial, ec);
        return nullptr;
    }
    return std::shared_ptr<AssetPack>(new AssetPack(content, std::move(name), root, true));
}

std::shared_ptr<const Template> AssetPack::loadTemplate(std::string_view path) const {
    if (!paths::checkContentPath(path)) return nullptr;
    if (!mounted_) {
        Log::warning("Asset pack {} is unloaded; cannot load {}", name_, path);
        return nullptr;
    }
    const fs::path own = root_ / (std::string(path) + ".tmpl");
    const std::optional<fs::path> found = content_.locate(path, {".tmpl"});
    std::error_code ec;
    // The search through the content roots must end at this pack's own file; otherwise loading by
    // path would return another root's template as if it were this pack's. Comparing files instead
    // of path text lets different spellings of one path match.
    if (found && fs::equivalent(*found, own, ec)) return content_.loadTemplate(path);
    if (fs::is_regular_file(own, ec))
        Log::warning("Template {} of asset pack {} is hidden by a later content root", path, name_);
    else
        Log::warning("Asset pack {} has no template {}", name_, path);
    return nullptr;
}

void AssetPack::unmount() {
    if (!mounted_) return;
    mounted_ = false;
    content_.unmount(root_);
    // A pack mounted from a folder points at the source itself, which must stay; only an unpacked
    // copy is deleted.
    if (!unpacked_) return;
    std::error_code ec;
    fs::remove_all(root_, ec);
    if (ec) Log::warning("Cannot delete unpacked asset pack {}: {}", root_.string(), ec.message());
}

} // namespace eng

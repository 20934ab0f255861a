#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Content;
class Template;

// An asset pack mounted as an extra content root: a folder or a zip archive with the same
// layout as the base content ("maps/x.tmpl", "Level/y.json"). A folder is mounted where it
// is; a zip is unpacked (safely: see extractZip) into its own folder below a cache folder,
// replacing what an earlier mount left there. Pack content is data like any other: only
// registered component types are created from its templates. Game thread only, and only
// while the Content it was mounted into exists.
class AssetPack {
public:
    // Where packs unpack: "PackCache" in the data folder (none without a data folder).
    static std::filesystem::path cacheFolderIn(const std::filesystem::path& dataDir);

    // Mounts `source` as the pack `name` (a content id: one segment of [A-Za-z0-9_.-]).
    // Null, with the reason in the log, when the name, the source or any entry of the zip is
    // refused; nothing is mounted then.
    static std::shared_ptr<AssetPack> mount(Content& content, std::string name, const std::filesystem::path& source,
                                            const std::filesystem::path& cacheFolder);

    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& root() const { return root_; }
    bool mounted() const { return mounted_; }

    // A template of this pack by content path ("maps/song1"), shared through the content
    // cache; nullptr (logged) when the pack has none by that path or is unmounted.
    std::shared_ptr<const Template> loadTemplate(std::string_view path) const;

    // Takes the root out of the search order, which drops every cached asset (ones already
    // handed out stay valid), and deletes what was unpacked. Nothing happens a second time.
    void unmount();

private:
    AssetPack(Content& content, std::string name, std::filesystem::path root, bool unpacked);
    static std::shared_ptr<AssetPack> unpack(Content& content, std::string name, const std::filesystem::path& zipFile,
                                             const std::filesystem::path& cacheFolder);

    Content& content_;
    std::string name_;
    std::filesystem::path root_;
    bool unpacked_;
    bool mounted_ = true;
};

} // namespace eng

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the game knows about the application it runs as.
struct AppInfo {
    // The store's application id ("com.tapline.game").
    std::string id;
    // A development build ("running in the editor"): only with --dev, in every build type.
    bool developmentBuild = false;
    bool mobile = false;
    std::filesystem::path dataFolder;
    // The content shipped with the application.
    std::filesystem::path contentFolder;
    // BCP 47 tag of the user's language and region ("vi-VN").
    std::string locale = "en-US";

    // The tag for a POSIX locale name: "vi_VN.UTF-8" -> "vi-VN", "fr" -> "fr"; none for "C",
    // "POSIX", "" and names that are not a language tag.
    static std::optional<std::string> localeTag(std::string_view posixLocale);
    // From LC_ALL, else LC_MESSAGES, else LANG; "en-US" when none of them names a language.
    static std::string localeFromEnvironment();
};

} // namespace platform

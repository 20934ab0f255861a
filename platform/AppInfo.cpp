/*
 * Derives a language tag from a POSIX locale name by cutting off codeset and modifier, checking
 * the parts and setting their case.
 */
#include "platform/AppInfo.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// Compares ASCII ranges, so the result does not depend on the C library's current locale. True for
// an empty string, which lets a missing region through.
bool isLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

std::optional<std::string> AppInfo::localeTag(std::string_view posixLocale) {
    // language[_territory][.codeset][@modifier]
    std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    const auto underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view region = underscore == std::string_view::npos ? "" : name.substr(underscore + 1);
    // Length rules out "C" and "POSIX"; the last test rules out "en_", where a region is announced
    // but empty.
    if (language.size() < 2 || language.size() > 3 || !isLetters(language) || !isLetters(region) ||
        (region.size() != 0 && region.size() != 2) || (underscore != std::string_view::npos && region.empty()))
        return std::nullopt;
    std::string tag;
    for (char c : language) tag += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!region.empty()) {
        tag += '-';
        for (char c : region) tag += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return tag;
}

std::string AppInfo::localeFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. LC_ALL=C does decide, giving "en-US" even when LANG
        // is "vi_VN".
        if (!value || !*value) continue;
        // The first variable set decides, as for the C library.
        return localeTag(value).value_or("en-US");
    }
    return "en-US";
}

} // namespace platform

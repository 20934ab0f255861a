/*
 * Checks a link and hands it to the derived class's launch only if it passes. open relies on
 * isOpenable for the whole decision.
 */
#include "platform/LinkOpener.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>

namespace platform {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Only the characters of `text` are folded, so `prefix` must be given in lower case. The size
    // test comes first because std::equal reads as many characters from `text` as `prefix` has.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

} // namespace

// Links reach xdg-open, itself a shell script: refuse every character a URL never
// carries unencoded, not only spaces and control bytes.
constexpr std::string_view kNeverInUrls = "\\\"<>`{}|^";

bool LinkOpener::isOpenable(std::string_view url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // count as control bytes.
        return byte <= 0x20 || byte == 0x7F || kNeverInUrls.find(c) != std::string_view::npos;
    });
    if (!plain) return false;
    std::string_view rest;
    if (startsWithIgnoringCase(url, "http://"))
        rest = url.substr(7);
    else if (startsWithIgnoringCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    return !rest.empty() && rest.front() != '/';
}

bool LinkOpener::open(std::string_view url) {
    if (!isOpenable(url)) {
        eng::Log::warning("Refused to open the link {}: only http and https links open",
                          eng::text::escapeControlBytes(url));
        return false;
    }
    launch(url);
    return true;
}

} // namespace platform

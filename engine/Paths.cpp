/*
 * Decides whether a name may become part of a file path. Both rules share one walk over the
 * '/'-separated segments and differ only in the characters a segment may hold; the check functions
 * add a log warning.
 */
#include "engine/Paths.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>

namespace eng::paths {
namespace {

template <typename SegmentRule>
bool allSegments(std::string_view path, SegmentRule isGoodSegment) {
    if (path.empty()) return false;
    while (true) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        // The empty test also refuses a leading, doubled or trailing slash: "a/" leaves an empty
        // rest for the next pass.
        if (segment.empty() || segment == "." || segment == ".." || !isGoodSegment(segment)) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// Explicit ranges do not depend on the locale and refuse every non-ASCII byte.
bool isContentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

} // namespace

bool isContentPath(std::string_view path) {
    return allSegments(path, [](std::string_view segment) {
        return std::all_of(segment.begin(), segment.end(), isContentChar);
    });
}

bool isContentId(std::string_view id) { return id.find('/') == std::string_view::npos && isContentPath(id); }

bool isDataName(std::string_view name) {
    return allSegments(name, [](std::string_view segment) {
        // The length is given because the NUL would otherwise end the string early.
        return segment.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
    });
}

bool checkContentPath(std::string_view path) {
    if (isContentPath(path)) return true;
    // Escaped so that a refused name cannot break up the log line.
    Log::warning("Refused content path: {}", text::escapeControlBytes(path));
    return false;
}

bool checkDataName(std::string_view name) {
    if (isDataName(name)) return true;
    Log::warning("Refused data-folder name: {}", text::escapeControlBytes(name));
    return false;
}

} // namespace eng::paths

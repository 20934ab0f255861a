#include "engine/Json.h"

#include <fmt/format.h>

namespace eng {
namespace {

// Copying, comparing and writing a value recurse once per level, so content nested
// deeper than this is refused before it is parsed: bad content must not exhaust the stack.
constexpr int kMaxDepth = 256;

// Whether arrays and objects in `text` nest deeper than `limit`; brackets in strings do not count.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

bool parseJson(std::string_view text, Json& out, std::string* error) {
    if (nestsDeeperThan(text, kMaxDepth)) {
        if (error) *error = fmt::format("nested deeper than {} levels", kMaxDepth);
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        if (error) {
            // Drop the "[json.exception.parse_error.101] " tag; the rest reads well on its own.
            std::string_view message = e.what();
            if (auto close = message.find("] "); !message.empty() && message.front() == '[' && close != std::string_view::npos)
                message.remove_prefix(close + 2);
            *error = std::string(message);
        }
        return false;
    }
}

std::string compactText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace eng

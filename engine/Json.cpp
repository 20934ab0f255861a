#include "engine/Json.h"

namespace eng {

bool parseJson(std::string_view text, Json& out, std::string* error) {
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

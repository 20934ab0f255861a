#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

// Ordered so that files we write keep the member order they were built in.
using Json = nlohmann::ordered_json;

// Parses text into out. On failure returns false, leaves out untouched and, when error is
// given, fills it with a readable message (line and column included). Documents nested
// deeper than 256 arrays or objects are refused. Never throws.
bool parseJson(std::string_view text, Json& out, std::string* error = nullptr);

// Compact JSON text: a string keeps its quotes and escapes, a number gives its digits.
// Invalid UTF-8 inside strings is replaced rather than thrown on.
std::string compactText(const Json& value);

} // namespace eng

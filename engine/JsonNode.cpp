/*
 * Reads JSON values without throwing on a wrong kind: each reader checks what the node holds and
 * otherwise gives an empty or converted result, so lookups can be chained through absent members.
 * The integer readers build on each other, with asInt32 narrowing asInt, and asInt turning to
 * asDouble for what it cannot read exactly.
 */
#include "engine/JsonNode.h"

#include "engine/TextFormat.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Truncates toward zero; out-of-range values stick to the ends and NaN reads 0.
long long truncateToInt(double value) {
    // The largest long long has no exact double and would round up to 2^63, so the test is >=
    // against 2^63 itself. Casting a value outside the range would be undefined.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<long long>::max();
    if (value <= -limit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// Only `text` is folded, so lowerWord must already be in lower case.
bool equalsIgnoreAsciiCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

} // namespace

// A member stored as null comes back as a null node, not a missing one.
JsonNode JsonNode::operator[](std::string_view key) const {
    if (!isObject()) return {};
    auto it = value_->find(key);
    return it == value_->end() ? JsonNode{} : JsonNode{&*it};
}

JsonNode JsonNode::operator[](size_t index) const {
    // The library does not check the index of a const array, so it is checked here.
    if (!isArray() || index >= value_->size()) return {};
    return JsonNode{&(*value_)[index]};
}

// The library reports size 1 for strings, numbers and booleans, hence the test.
size_t JsonNode::size() const { return isObject() || isArray() ? value_->size() : 0; }

double JsonNode::asDouble() const {
    if (isNumber()) return value_->get<double>();
    if (isBool()) return value_->get<bool>() ? 1.0 : 0.0;
    if (isString()) return text::parseDouble(value_->get_ref<const std::string&>()).value_or(0.0);
    return 0.0;
}

long long JsonNode::asInt() const {
    // Whole numbers are read directly so that large ids keep every digit.
    if (value_ && value_->is_number_integer() && !value_->is_number_unsigned()) return value_->get<long long>();
    // The library also counts unsigned values as integers, which is why the test above excludes
    // them. Values past the signed range stop at its end instead of turning negative.
    if (value_ && value_->is_number_unsigned()) {
        auto u = value_->get<unsigned long long>();
        constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        return u > max ? std::numeric_limits<long long>::max() : static_cast<long long>(u);
    }
    if (isString()) {
        // Text that parseInt refuses goes on to asDouble, so "-2.5" ends as -2.
        if (auto whole = text::parseInt(value_->get_ref<const std::string&>())) return *whole;
    }
    return truncateToInt(asDouble());
}

// Clamps where a plain cast would lose the high bits: 3000000000 gives 2147483647.
int JsonNode::asInt32() const {
    long long value = asInt();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool JsonNode::asBool() const {
    if (!exists()) return false;
    if (isBool()) return value_->get<bool>();
    if (isString()) {
        // "true" in any case needs no test of its own: non-empty text reads true anyway.
        const auto& text = value_->get_ref<const std::string&>();
        return !text.empty() && !equalsIgnoreAsciiCase(text, "false");
    }
    return true;
}

std::optional<std::string> JsonNode::asText() const {
    if (!exists()) return std::nullopt;
    if (isString()) return value_->get<std::string>();
    return eng::compactText(*value_);
}

// The fallback also replaces null, but an empty string is returned as it is.
std::string JsonNode::textOr(std::string_view fallback) const {
    auto text = asText();
    return text ? std::move(*text) : std::string(fallback);
}

// Unlike asText, this keeps the quotes around a string.
std::string JsonNode::compactText() const { return value_ ? eng::compactText(*value_) : "null"; }

std::vector<std::string> JsonNode::keys() const {
    std::vector<std::string> names;
    if (!isObject()) return names;
    names.reserve(value_->size());
    for (const auto& member : value_->items()) names.push_back(member.key());
    return names;
}

// The nodes point into the same Json, so they are valid only while it stays alive and unchanged.
std::vector<JsonNode> JsonNode::items() const {
    std::vector<JsonNode> nodes;
    if (!isObject() && !isArray()) return nodes;
    nodes.reserve(value_->size());
    for (const auto& element : *value_) nodes.emplace_back(&element);
    return nodes;
}

} // namespace eng

#pragma once
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Lenient read-only view of a JSON value, shared by every reader so that content is read by
// one set of rules. A node never owns its value: keep the Json alive while reading. A missing
// node (null pointer) answers every question with an empty value instead of throwing.
//
// Conversions:
//   asDouble  number; numeric text in invariant form ("1e1", "-2.5"); true/false -> 1/0; else 0
//   asInt     the same truncated toward zero, clamped to the type's range (NaN -> 0)
//   asBool    a boolean; text "true"/"false" in any case; missing, null and "" -> false;
//             every other value -> true (the number 0, the text "0", objects and arrays too)
//   asText    none for missing or null; a string's contents; otherwise compact JSON text
class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(const Json* value) : value_(value) {}
    explicit JsonNode(const Json& value) : value_(&value) {}
    explicit JsonNode(Json&&) = delete; // would dangle

    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](size_t index) const;

    bool exists() const { return value_ && !value_->is_null(); }
    bool isMissing() const { return value_ == nullptr; }
    // Present and JSON null (a missing node is not null).
    bool isNull() const { return value_ && value_->is_null(); }
    bool isObject() const { return value_ && value_->is_object(); }
    bool isArray() const { return value_ && value_->is_array(); }
    bool isString() const { return value_ && value_->is_string(); }
    bool isNumber() const { return value_ && value_->is_number(); }
    bool isBool() const { return value_ && value_->is_boolean(); }
    // Member or element count; 0 for anything else.
    size_t size() const;
    const Json* raw() const { return value_; }

    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    long long asInt() const;
    int asInt32() const;
    bool asBool() const;
    std::optional<std::string> asText() const;
    std::string textOr(std::string_view fallback = "") const;
    // "null" for missing or null.
    std::string compactText() const;

    // Object member names in order; empty for anything else.
    std::vector<std::string> keys() const;
    // Array elements, or object values in order; empty for anything else.
    std::vector<JsonNode> items() const;

private:
    const Json* value_ = nullptr;
};

} // namespace eng

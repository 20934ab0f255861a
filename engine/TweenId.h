#pragma once
#include <cstddef>
#include <string>
#include <variant>

namespace eng {

// An optional name for a tween or sequence, so it can be found and killed later:
// an address (usually the component that started it), a number or a text.
// A string literal is a text id, not an address.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(const void* address) {
        if (address) value_ = address;
    }
    TweenId(int number) : value_(number) {}
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(const char* text) : value_(std::string(text ? text : "")) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, const void*, int, std::string> value_;
};

} // namespace eng

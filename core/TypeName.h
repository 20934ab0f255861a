#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace tap {

// The bare class name of T ("ToastManager" for tap::ToastManager), as log lines show it.
template <class T>
const std::string& typeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> full(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        std::string text = status == 0 && full ? full.get() : typeid(T).name();
        const auto colon = text.rfind("::");
        return colon == std::string::npos ? text : text.substr(colon + 2);
    }();
    return name;
}

} // namespace tap

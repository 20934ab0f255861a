/*
 * Keeps an ordered list of named commands and runs typed lines against it. A line is split into
 * words: the first is looked up as a name, the second, if present, becomes an int, and the handler
 * then runs with every exception caught. The lookup is a linear search by exact, case-sensitive
 * name.
 */
#include "platform/DebugConsole.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The views point into `line`, so they are valid only while its text is. " kc  0 " gives "kc" and
// "0"; a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Trailing space leaves `start` at the end of the line; without this test it would add an
        // empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

} // namespace

void DebugConsole::add(std::string name, std::string description, Handler handler) {
    // execute() splits at the same characters, so a name holding one could never match.
    if (name.empty() || std::any_of(name.begin(), name.end(), isSpace)) {
        eng::Log::warning("Console command name refused: \"{}\"", eng::text::escapeControlBytes(name));
        return;
    }
    auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
    if (it != commands_.end()) {
        eng::Log::warning("Console command {} registered again; the new one replaces it", name);
        *it = {std::move(name), std::move(description), std::move(handler)};
        return;
    }
    commands_.push_back({std::move(name), std::move(description), std::move(handler)});
}

bool DebugConsole::execute(std::string_view line) {
    const auto parts = words(line);
    if (parts.empty()) return false;
    const std::string shown = eng::text::escapeControlBytes(line);
    auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == parts[0]; });
    if (it == commands_.end()) {
        eng::Log::warning("Unknown console command: {}", eng::text::escapeControlBytes(parts[0]));
        return false;
    }
    // One word is the name and two add the argument; "kc 0 1" has three and is refused before its
    // handler runs.
    if (parts.size() > 2) {
        eng::Log::warning("Console command {} takes at most one whole number: {}", it->name, shown);
        return false;
    }
    std::optional<int> argument;
    if (parts.size() == 2) {
        const auto number = eng::text::parseInt(parts[1]);
        // Tested before the cast, which could not hold such a value: with a 32-bit int, 3000000000
        // is refused.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
            eng::Log::warning("Console command {} expects a whole number: {}", it->name, shown);
            return false;
        }
        argument = static_cast<int>(*number);
    }
    eng::Log::info("Console: {}", shown);
    // Copied: the handler may register commands, which can move the list.
    const Handler handler = it->handler;
    // Calling an empty std::function would throw; a command without a handler counts as run.
    if (!handler) return true;
    try {
        handler(argument);
    } catch (const std::exception& e) {
        // Named by `parts[0]`, not `it`, which is invalid if the handler made the list grow.
        eng::Log::error("Console command {} failed: {}", parts[0], e.what());
        return false;
    } catch (...) {
        // Commands run from the frame loop (--commands): nothing may escape into it.
        eng::Log::error("Console command {} failed with an unknown exception", parts[0]);
        return false;
    }
    return true;
}

} // namespace platform

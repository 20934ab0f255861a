#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The debug console's commands: each a one-word name, a description and a handler taking an
// optional whole number. A line reads "<name>" or "<name> <whole number>" ("kc", "kc 0").
class DebugConsole {
public:
    using Handler = std::function<void(std::optional<int> argument)>;
    struct Command {
        std::string name;
        std::string description;
        Handler handler;
    };

    // A name already taken gets the new command (logged); a name that is empty or holds a
    // space is refused (logged).
    void add(std::string name, std::string description, Handler handler);
    // Runs one typed line. False, with a log line, for an unknown command, an argument that is
    // not a whole number, more than one argument, or a handler that threw; false for a blank line.
    bool execute(std::string_view line);

    // In the order added.
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

} // namespace platform

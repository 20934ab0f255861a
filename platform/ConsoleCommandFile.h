#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace platform {

// Console commands for reproducible headless runs (--commands FILE), one per line:
// "<frame> <command>", as in "120 kc 0". Frame 1 is the first frame. Blank lines and lines
// starting with '#' are skipped; any other line that does not start with a frame number is
// logged with its line number and skipped.
class ConsoleCommandFile {
public:
    struct Entry {
        std::uint64_t frame;
        std::string command;
    };

    static ConsoleCommandFile parse(std::string_view text);
    // None, logged, when the file cannot be read.
    static std::optional<ConsoleCommandFile> read(const std::filesystem::path& file);

    // By frame; lines of the same frame in file order.
    const std::vector<Entry>& entries() const { return entries_; }

    // Runs each command through the engine's DebugConsole service at the start of its frame,
    // before the queue phase; commands whose frame has passed run in the next frame.
    void schedule(eng::Engine& engine) const;

private:
    std::vector<Entry> entries_;
};

} // namespace platform

/*
 * Reads a script of console commands, each with the frame it is due in, and plays it back. parse()
 * skips bad lines with a warning and sorts the rest by frame; schedule() adds an Events hook that
 * walks the sorted list once and then removes itself.
 */
#include "platform/ConsoleCommandFile.h"

#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "platform/DebugConsole.h"

#include <algorithm>
#include <memory>
#include <system_error>

namespace platform {

ConsoleCommandFile ConsoleCommandFile::parse(std::string_view text) {
    ConsoleCommandFile file;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it would cost the
    // first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        line = line.substr(first);
        const auto gap = line.find_first_of(" \t");
        // "120 add 5\r" gives frame 120 and the command "add 5"; blanks inside the command stay.
        const auto frame = eng::text::parseInt(line.substr(0, gap));
        std::string_view command = gap == std::string_view::npos ? std::string_view() : line.substr(gap);
        // When only blanks follow the frame, the search returns npos and min() limits the cut to
        // the whole text. In the next line npos + 1 wraps to 0, so an empty command stays empty.
        command.remove_prefix(std::min(command.size(), command.find_first_not_of(" \t\r")));
        command = command.substr(0, command.find_last_not_of(" \t\r") + 1);
        if (!frame || *frame < 0 || command.empty()) {
            eng::Log::warning("Commands file line {} skipped: expected \"<frame> <command>\": {}", lineNumber,
                              eng::text::escapeControlBytes(line));
            continue;
        }
        file.entries_.push_back({static_cast<std::uint64_t>(*frame), std::string(command)});
    }
    // Stable, so commands for the same frame run in the order they have in the file.
    std::stable_sort(file.entries_.begin(), file.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return file;
}

std::optional<ConsoleCommandFile> ConsoleCommandFile::read(const std::filesystem::path& file) {
    const std::optional<std::string> text = eng::readWholeFile(file);
    if (!text) {
        eng::Log::error("Cannot read the commands file {}", file.string());
        return std::nullopt;
    }
    return parse(*text);
}

void ConsoleCommandFile::schedule(eng::Engine& engine) const {
    if (entries_.empty()) return;
    struct Run {
        std::vector<Entry> entries;
        std::size_t next = 0;
        eng::Engine::HookId hook = 0;
    };
    // The hook owns a copy of the entries, so this object may go away before the last one runs.
    // Sharing it also lets the hook read its own id, which is known only after addPhaseHook
    // returns.
    auto run = std::make_shared<Run>(Run{entries_});
    run->hook = engine.addPhaseHook(eng::FramePhase::Events, [&engine, run] {
        const auto now = engine.time().frameCount();
        // Also takes frames already past: scheduled at frame 50, commands for 10 and 50 both run
        // at the hook's next call.
        while (run->next < run->entries.size() && run->entries[run->next].frame <= now) {
            const Entry& entry = run->entries[run->next++];
            // Looked up for each command, so a console registered after schedule() is still found.
            if (auto* console = engine.services().get<DebugConsole>())
                console->execute(entry.command);
            else
                eng::Log::warning("No debug console for the command of frame {}", entry.frame);
        }
        if (run->next == run->entries.size()) engine.removePhaseHook(run->hook);
    });
}

} // namespace platform

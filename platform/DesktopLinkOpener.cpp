/*
 * Starts one xdg-open process per link and remembers its process id until it has been collected.
 * Collecting never blocks: it happens before each launch and once more on destruction.
 */
#include "platform/DesktopLinkOpener.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

extern char** environ;

namespace platform {

DesktopLinkOpener::~DesktopLinkOpener() { reap(); }

void DesktopLinkOpener::reap() {
    // With WNOHANG, waitpid gives 0 while the child runs, its id once it has exited and -1 on an
    // error; the last two drop the entry.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopLinkOpener::launch(std::string_view url) {
    const std::string shown = eng::text::escapeControlBytes(url);
    if (!launchBrowser_) {
        eng::Log::info("Link not opened in this run: {}", shown);
        return;
    }
    reap();
    std::string program = "xdg-open";
    // Copied because argv needs writable, null-terminated text, which a string_view does not
    // promise.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // stdout carries the game's summary lines: keep the launcher's chatter off it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        eng::Log::warning("Cannot open the link {}: xdg-open did not start ({})", shown, std::strerror(error));
        return;
    }
    children_.push_back(pid);
    eng::Log::info("Opening link {}", shown);
}

} // namespace platform

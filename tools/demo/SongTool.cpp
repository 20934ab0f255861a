/*
 * Starts a program directly with its standard input and output on /dev/null, waits for it, and
 * turns a failed start, a failed wait, a nonzero exit or death by a signal into an exception.
 */
#include "tools/demo/SongTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace demo {
namespace {

std::string readLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void runTool(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog) {
    if (arguments.empty()) throw std::runtime_error("no program to run");
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    // The spawn call wants writable char pointers, so argv points into the copies, which must not
    // grow or change from here on. Two arguments give three entries, the last one null.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(arguments[0] + " did not start: " + std::strerror(error));

    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error(arguments[0] + ": cannot wait for it: " + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed: " + readLog(errorLog));
}

} // namespace demo

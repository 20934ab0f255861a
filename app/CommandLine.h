#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the tapline command was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<double> seconds;      // headless: simulated seconds to run
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    double frameStep = 1.0 / 60;
    unsigned long long seed = 42;
    bool help = false;
    std::string error;  // non-empty when the arguments were not understood

    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};

} // namespace app

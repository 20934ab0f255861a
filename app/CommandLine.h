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
    std::optional<std::string> screenshot;  // PNG file of frame `frames`
    int frames = 2;
    std::optional<std::string> scene;       // none: the showcase
    std::string ads = "fill";                // desktop ads: fill, never or fail
    bool dev = false;                        // a development build for the game's checks
    bool debugKeys = false;                  // the battle's development keys; the keyboard no longer plays lanes
    std::optional<std::string> commands;     // debug console commands, one "<frame> <command>" a line
    std::optional<std::string> packs;        // none: packs/ beside the content folder
    std::optional<std::string> packServer;   // base address missing packs are fetched from
    std::optional<std::string> song;         // the battle of this song, in free play
    std::string difficulty = "normal";       // easy, normal or hard
    std::optional<double> autoplayMs;         // the scripted player, touching this late (ms)
    bool help = false;
    std::string error;  // non-empty when the arguments were not understood

    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};

} // namespace app

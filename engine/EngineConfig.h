#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

struct EngineConfig {
    // Headless: no window or sound device; every clock advances by frameDt.
    bool headless = true;
    double frameDt = 1.0 / 60;
    // Window mode: longest frame step taken from the wall clock.
    double maxFrameDt = 0.25;
    int fixedStepsPerFrame = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Whether the input reports touch support (headless tests of the mouse path turn it off).
    bool touchSupported = true;
    std::uint64_t seed = 42;
    // Frames a background resource load or scene preparation takes.
    int asyncFrames = 1;
    int sceneLoadFrames = 2;
    std::string groupSeparator = ",";
    // Empty: the content folder chosen at build time.
    std::filesystem::path contentRoot;
    // Empty: settings stay in memory and nothing is written to disk.
    std::filesystem::path dataDir;
};

} // namespace eng

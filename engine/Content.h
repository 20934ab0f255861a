#pragma once
#include <filesystem>

namespace eng {

// Content by path under the content root and mounted extra roots.
class Content {
public:
    Content(std::filesystem::path baseRoot, int asyncFrames) : base_(std::move(baseRoot)), asyncFrames_(asyncFrames) {}
    const std::filesystem::path& baseRoot() const { return base_; }
    // Frame phase: advances background loads.
    void update() {}

private:
    std::filesystem::path base_;
    int asyncFrames_;
};

} // namespace eng

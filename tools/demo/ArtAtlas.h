#pragma once
#include "tools/demo/ArtCanvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// Frames gathered into one image and its frame list ("<path>.png", "<path>.atlas.json"):
// each frame's pivot is its canvas's drawing origin.
class ArtAtlas {
public:
    explicit ArtAtlas(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}

    void add(std::string name, ArtCanvas frame);
    // Writes both files below `assets`; throws std::runtime_error when it cannot.
    void write(const std::filesystem::path& assets, const std::string& path) const;

private:
    struct Frame {
        std::string name;
        ArtCanvas canvas;
    };
    float pixelsPerUnit_;
    std::vector<Frame> frames_;
};

} // namespace demo

/*
 * Packs frames into rows on one sheet and saves it as a PNG beside a JSON list of where each frame
 * lies. Frames collect in add; write settles all the slots first, since the sheet's size must be
 * known before it is allocated, then copies pixels and builds list entries in one pass.
 */
#include "tools/demo/ArtAtlas.h"

#include "tools/demo/DemoCatalogue.h"

#include "engine/ImageCodec.h"
#include "engine/Json.h"

#include <algorithm>
#include <stdexcept>

namespace demo {
namespace {

constexpr int kMaxWidth = 2048;
// Empty pixels between frames, so smooth sampling never bleeds a neighbour in.
constexpr int kGap = 2;

struct Slot {
    int x, y;
};

} // namespace

void ArtAtlas::add(std::string name, ArtCanvas frame) { frames_.push_back({std::move(name), std::move(frame)}); }

void ArtAtlas::write(const std::filesystem::path& assets, const std::string& path) const {
    // Rows filled left to right in the order the frames came.
    std::vector<Slot> slots;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    for (const Frame& f : frames_) {
        // Starts a new row when the frame and its gap would pass the limit: frames 1000 wide move
        // x to 1004, then 2006, and the third wraps. `x > kGap` keeps an overwide frame from
        // leaving an empty row above it.
        if (x + f.canvas.width() + kGap > kMaxWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        slots.push_back({x, y});
        x += f.canvas.width() + kGap;
        rowHeight = std::max(rowHeight, f.canvas.height());
        width = std::max(width, x);
    }
    const int height = y + rowHeight + kGap;
    if (width > eng::ImageCodec::kMaxSide || height > eng::ImageCodec::kMaxSide)
        throw std::runtime_error("atlas " + path + " does not fit in one image");

    ArtCanvas sheet(width, height, 1, {0, 0});
    eng::Json list = eng::Json::array();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const ArtCanvas& c = frames_[i].canvas;
        sheet.place(c, slots[i].x, slots[i].y);
        // Pivots are fractions of the frame with y up, hence the flip: origin y 90 in a canvas 100
        // high gives 0.1.
        list.push_back({{"name", frames_[i].name},
                        {"x", slots[i].x},
                        {"y", slots[i].y},
                        {"w", c.width()},
                        {"h", c.height()},
                        {"pivot", {c.origin().x / c.width(), 1 - c.origin().y / c.height()}}});
    }
    const eng::Texture image = sheet.texture(path);
    if (!eng::ImageCodec::writePng(image, assets / (path + ".png")))
        throw std::runtime_error("cannot write " + path + ".png");
    const eng::Json atlas{{"pixelsPerUnit", pixelsPerUnit_}, {"frames", list}};
    writeFile(assets / (path + ".atlas.json"), atlas.dump(1) + "\n");
}

} // namespace demo

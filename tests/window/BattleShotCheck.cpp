// Checks a window screenshot taken while the "neon_alley" battle plays: the stage, both
// characters, the four lanes of the tap line and notes falling towards it must each show
// where the "Game" scene and that map place them.
//   battle_shot_check SHOT.png CONTENT_ROOT
// A region "shows" something when enough of its pixels have the flat colours of that
// thing's own art (the colours of its frames that other art on screen does not share), so
// a missing or misplaced object fails however the camera focus has moved the stage.
#include "engine/ImageCodec.h"
#include "engine/Json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;
using Palette = std::vector<Rgb>;

// Rendering scales the art, so a screen pixel matches an art colour within this much per channel.
constexpr int kTolerance = 10;
// An art colour counts when it fills at least this share of a frame's opaque pixels: its flat
// fills, not the blended edges.
constexpr double kFlatShare = 0.004;

// The scene's layout: the view shows 3.2 units either side across, centred on the origin.
constexpr float kHalfViewWidth = 3.2f;
constexpr std::array<float, 4> kLaneX = {-2.4f, -0.8f, 0.8f, 2.4f};
constexpr float kTapLineY = -2.9f;
constexpr float kNoteHalf = 0.55f;
// The map's characters stand on y -2.0 at x -1.45 (opponent) and 1.45 (player); the camera
// focus slides the stage by up to a character's width, so each side gets its half of the view.
constexpr float kFeetY = -2.0f, kHeadY = 0.4f;
// Sky and trees above the characters, below the HUD's bars.
constexpr float kSkyBottom = 0.5f, kSkyTop = 3.5f;
// Between the tap line and the HUD: where notes are seen falling.
constexpr float kFallTop = 4.5f;
// The sky's gradients are not flat fills, so a quarter of the stage's pixels is plenty; a
// missing stage leaves the clear colour, matching none.
constexpr double kMinStageShare = 0.25;
// Pixels of its own colours a shown character or the falling notes leave at least.
constexpr int kMinFigurePixels = 300;
constexpr int kMinNotePixels = 300;
// A hit effect fading over a receptor blends most of its colours away, while the stage alone
// matches the note skin in under 2% of a lane's box.
constexpr double kMinLaneShare = 0.04;

struct Image {
    int width = 0, height = 0;
    const unsigned char* pixels = nullptr;
    std::shared_ptr<const eng::Texture> texture;

    static std::optional<Image> read(const std::filesystem::path& file) {
        Image image;
        image.texture = eng::ImageCodec::readFile(file);
        if (!image.texture || !image.texture->pixels) return std::nullopt;
        image.width = image.texture->width;
        image.height = image.texture->height;
        image.pixels = static_cast<const unsigned char*>(image.texture->pixels.get());
        return image;
    }
    const unsigned char* at(int x, int y) const { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// A rectangle in world units.
struct Area {
    float left, bottom, right, top;
};

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

bool inPalette(const Rgb& colour, const Palette& palette, int tolerance = kTolerance) {
    return std::any_of(palette.begin(), palette.end(), [&](const Rgb& p) { return near(colour, p, tolerance); });
}

// The flat colours of one rectangle of an image (top-left origin).
Palette flatColours(const Image& image, int x0, int y0, int w, int h) {
    std::map<Rgb, int> counts;
    int opaque = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            const unsigned char* p = image.at(x, y);
            if (p[3] != 255) continue;
            ++counts[{p[0], p[1], p[2]}];
            ++opaque;
        }
    Palette palette;
    for (const auto& [colour, count] : counts)
        if (count >= kFlatShare * opaque) palette.push_back(colour);
    return palette;
}

struct Sheet {
    Image image;
    eng::Json frames;
};

std::optional<Sheet> readSheet(const std::filesystem::path& content, const std::string& name) {
    std::optional<Image> image = Image::read(content / (name + ".png"));
    std::ifstream in(content / (name + ".atlas.json"));
    std::stringstream text;
    text << in.rdbuf();
    eng::Json atlas;
    if (!image || !eng::parseJson(text.str(), atlas) || !atlas.contains("frames")) {
        std::fprintf(stderr, "cannot read the art %s\n", name.c_str());
        return std::nullopt;
    }
    return Sheet{std::move(*image), atlas["frames"]};
}

// The flat colours of the sheet's frames whose names start with one of the prefixes.
Palette framePalette(const Sheet& sheet, const std::vector<std::string>& prefixes) {
    Palette palette;
    for (const eng::Json& frame : sheet.frames) {
        const std::string name = frame.value("name", "");
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return name.rfind(p, 0) == 0; }))
            continue;
        for (const Rgb& c : flatColours(sheet.image, frame.value("x", 0), frame.value("y", 0), frame.value("w", 0),
                                        frame.value("h", 0)))
            if (!inPalette(c, palette, 0)) palette.push_back(c);
    }
    return palette;
}

Palette allColours(const Sheet& sheet) { return framePalette(sheet, {""}); }

// The colours of `own` that none of the others comes close to.
Palette distinctive(const Palette& own, const std::vector<const Palette*>& others) {
    Palette kept;
    for (const Rgb& c : own)
        if (std::none_of(others.begin(), others.end(), [&](const Palette* o) { return inPalette(c, *o, 2 * kTolerance); }))
            kept.push_back(c);
    return kept;
}

struct Count {
    int matched = 0, total = 0;
};

class Shot {
public:
    explicit Shot(Image image) : image_(std::move(image)), pixelsPerUnit_(image_.width / (2 * kHalfViewWidth)) {}

    // Pixels of the world area with a colour of the palette, and the area's pixel count.
    Count count(const Area& area, const Palette& palette) const {
        const int x0 = std::max(0, toPixelX(area.left)), x1 = std::min(image_.width, toPixelX(area.right));
        const int y0 = std::max(0, toPixelY(area.top)), y1 = std::min(image_.height, toPixelY(area.bottom));
        int matched = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = image_.at(x, y);
                matched += inPalette({p[0], p[1], p[2]}, palette) ? 1 : 0;
                ++total;
            }
        return {matched, total};
    }

private:
    int toPixelX(float x) const { return static_cast<int>(image_.width / 2.0f + x * pixelsPerUnit_); }
    int toPixelY(float y) const { return static_cast<int>(image_.height / 2.0f - y * pixelsPerUnit_); }

    Image image_;
    float pixelsPerUnit_;
};

int failures = 0;

void expect(bool ok, const std::string& what, const Count& count) {
    std::printf("%s %s: %d of %d pixels\n", ok ? "ok  " : "FAIL", what.c_str(), count.matched, count.total);
    if (!ok) ++failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: battle_shot_check SHOT.png CONTENT_ROOT\n");
        return 2;
    }
    const std::filesystem::path content = argv[2];
    std::optional<Image> image = Image::read(argv[1]);
    const std::optional<Sheet> park = readSheet(content, "stage/park");
    const std::optional<Sheet> velvet = readSheet(content, "chars/velvet");
    const std::optional<Sheet> kit = readSheet(content, "chars/kit");
    const std::optional<Sheet> juno = readSheet(content, "chars/juno");
    const std::optional<Sheet> skin = readSheet(content, "notes/skin");
    if (!image || !park || !velvet || !kit || !juno || !skin) {
        std::fprintf(stderr, "cannot read the screenshot or the art\n");
        return 2;
    }
    const Shot shot(std::move(*image));

    const Palette stage = allColours(*park);
    const Palette opponent = allColours(*velvet), player = allColours(*kit), girlfriend = allColours(*juno);
    // On the tap line a lane shows its receptor, pressed or not, or a note or hit over it.
    const Palette laneArt = allColours(*skin);
    const Palette tapLineArt = framePalette(*skin, {"receptor", "hit"});
    const Palette notes = framePalette(*skin, {"note", "hold"});
    const Palette opponentOwn = distinctive(opponent, {&player, &girlfriend, &stage, &laneArt});
    const Palette playerOwn = distinctive(player, {&opponent, &girlfriend, &stage, &laneArt});
    const Palette notesOwn = distinctive(notes, {&tapLineArt, &stage, &opponent, &player, &girlfriend});
    if (opponentOwn.empty() || playerOwn.empty() || notesOwn.empty()) {
        std::fprintf(stderr, "the art has no colours of its own to look for\n");
        return 2;
    }

    const Count sky = shot.count({-2.5f, kSkyBottom, 2.5f, kSkyTop}, stage);
    expect(sky.matched >= kMinStageShare * sky.total, "stage art above the characters", sky);

    // Each character on its own side, and hardly any of its colours on the other.
    const Area left{-kHalfViewWidth, kFeetY, 0, kHeadY}, right{0, kFeetY, kHalfViewWidth, kHeadY};
    const Count opHere = shot.count(left, opponentOwn), opThere = shot.count(right, opponentOwn);
    expect(opHere.matched >= kMinFigurePixels && opHere.matched > 4 * opThere.matched,
           "opponent on the left (right half: " + std::to_string(opThere.matched) + ")", opHere);
    const Count meHere = shot.count(right, playerOwn), meThere = shot.count(left, playerOwn);
    expect(meHere.matched >= kMinFigurePixels && meHere.matched > 4 * meThere.matched,
           "player on the right (left half: " + std::to_string(meThere.matched) + ")", meHere);

    Count falling;
    for (std::size_t lane = 0; lane < kLaneX.size(); ++lane) {
        const float x = kLaneX[lane];
        const Count line =
            shot.count({x - kNoteHalf, kTapLineY - kNoteHalf, x + kNoteHalf, kTapLineY + kNoteHalf}, laneArt);
        expect(line.matched >= kMinLaneShare * line.total, "lane " + std::to_string(lane) + " on the tap line", line);
        const Count above = shot.count({x - kNoteHalf, kTapLineY + kNoteHalf, x + kNoteHalf, kFallTop}, notesOwn);
        falling.matched += above.matched;
        falling.total += above.total;
    }
    expect(falling.matched >= kMinNotePixels, "notes falling in the lanes above the tap line", falling);

    return failures == 0 ? 0 : 1;
}

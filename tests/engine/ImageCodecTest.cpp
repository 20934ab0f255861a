/*
 * Sends small generated textures through eng::ImageCodec and back, and feeds it input it has to
 * refuse. PNG results are compared exactly, JPEG results with a tolerance because that format is
 * lossy. A refusal shows as an empty result plus a log message, so those tests create an
 * eng::LogCapture before the call they check.
 */
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "support/TempFolder.h"
#include "RenderFixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using test::Rgba;

// Every pixel different, alpha included, so a swapped channel or row shows.
std::shared_ptr<eng::Texture> gradient(int width, int height) {
    // The formulas fit a byte only up to x = 6 and y = 4; larger sizes wrap around and may repeat
    // colours. Column 0 is fully transparent but still coloured, for example (0, 1) is {0, 60,
    // 200, 0}, so a codec that drops the colour of transparent pixels is caught.
    return test::paintedTexture(width, height, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y),
                    static_cast<std::uint8_t>(200 - 30 * x), static_cast<std::uint8_t>(x == 0 ? 0 : 255 - 50 * y)};
    });
}

std::string readBytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes unchanged on platforms that translate line endings. A file that
    // cannot be opened yields an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// JPEG bytes of one flat colour, made by SDL_image's own encoder.
std::string flatJpeg(const test::TempFolder& dir, int width, int height, Rgba color) {
    const auto texture = test::solidTexture(width, height, color);
    // The surface borrows the texture's pixels without copying or owning them, so `texture` must
    // outlive it. The cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(texture->pixels.get()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    const auto file = dir / "flat.jpg";
    EXPECT_EQ(IMG_SaveJPG(s, file.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return readBytes(file);
}

// The size checks come first because the loops index both textures by the expected size. A failed
// ASSERT only leaves this helper; the calling test goes on.
void expectSamePixels(const eng::Texture& actual, const eng::Texture& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            EXPECT_TRUE(test::near(test::pixelAt(actual, x, y), test::pixelAt(expected, x, y), 0))
                << "at " << x << ", " << y;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndItsAlpha) {
    const auto original = gradient(5, 3);
    const std::string png = eng::ImageCodec::encodePng(*original);
    ASSERT_FALSE(png.empty());
    const auto decoded = eng::ImageCodec::decode(png, "gradient.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->path, "gradient.png");
    expectSamePixels(*decoded, *original);
}

TEST(ImageCodecTest, JpegBytesDecodeToOpaquePixels) {
    test::TempFolder dir;
    const Rgba color{200, 40, 90, 255};
    const auto decoded = eng::ImageCodec::decode(flatJpeg(dir, 16, 8, color), "photo.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    // Samples two opposite corners and the middle, allowing 6 of difference for JPEG loss. JPEG
    // stores no alpha, so 255 must come from the decoder.
    for (auto [x, y] : {std::pair{0, 0}, {15, 7}, {8, 4}}) EXPECT_TRUE(test::near(test::pixelAt(*decoded, x, y), color, 6));
}

TEST(ImageCodecTest, AWholeImageBecomesASpriteWithItsPivotInTheCentre) {
    const auto sprite = eng::ImageCodec::decodeSprite(eng::ImageCodec::encodePng(*gradient(4, 2)), "avatar", 50);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture && sprite->texture->pixels);
    EXPECT_EQ(sprite->name, "avatar");
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->pivot, (eng::Vec2{0.5f, 0.5f}));
    // The 50 passed above is pixels per unit: 4 / 50 = 0.08 and 2 / 50 = 0.04.
    EXPECT_EQ(sprite->size(), (eng::Vec2{0.08f, 0.04f}));
}

// Covers the accepted side of the limit; the 4097 cases in the next test cover the refused side.
TEST(ImageCodecTest, ASideOf4096IsTheLargestAccepted) {
    const auto wide = eng::ImageCodec::decode(eng::ImageCodec::encodePng(*test::solidTexture(4096, 1, {1, 2, 3, 4})), "wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 4096);
}

TEST(ImageCodecTest, RefusesWhatItCannotOrMustNotDecode) {
    const std::string png = eng::ImageCodec::encodePng(*gradient(5, 3));
    std::string damaged = png;
    // Keeps the first 40 bytes, which include the PNG signature and the header chunk, and the
    // closing 12-byte IEND chunk. The data is thus still recognised as a 5x3 PNG and fails only
    // while its body is decoded.
    for (std::size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] = static_cast<char>(~damaged[i]);
    // A frame header alone (start of image, SOF0 with precision 8, height, width): no pixels needed.
    const std::string hugeJpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\x13\x88\x13\x88\x03", 12);
    // `log` is a fragment of the expected message and tells the stages apart: unknown format,
    // failed decoding, or refused size.
    const struct {
        const char* name;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"no bytes", "", "not a PNG or JPEG image"},
        {"text", "certainly not a picture", "not a PNG or JPEG image"},
        {"another format", std::string("BM\x36\x00\x00\x00", 6) + std::string(60, '\0'), "not a PNG or JPEG image"},
        {"a PNG cut after its header", png.substr(0, 40), "Cannot decode image"},
        {"a PNG with a damaged body", damaged, "Cannot decode image"},
        {"a PNG wider than 4096", eng::ImageCodec::encodePng(*test::solidTexture(4097, 1, {})), "is 4097x1; images over 4096x4096 are refused"},
        {"a PNG taller than 4096", eng::ImageCodec::encodePng(*test::solidTexture(1, 4097, {})), "is 1x4097"},
        {"a JPEG claiming 5000x5000", hugeJpeg, "is 5000x5000"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a message logged by an earlier one from satisfying
        // this check.
        eng::LogCapture log;
        EXPECT_FALSE(eng::ImageCodec::decode(c.bytes, "download")) << c.name;
        EXPECT_FALSE(eng::ImageCodec::decodeSprite(c.bytes, "download")) << c.name;
        EXPECT_TRUE(log.contains(c.log)) << c.name;
    }
}

TEST(ImageCodecTest, ATextureWithoutPixelsHasNothingToEncode) {
    eng::LogCapture log;
    // Width and height are set but the pixel pointer is null, so the encoder must test the pixels
    // and not rely on the size.
    const eng::Texture sizeOnly{"chars/hero.png", 4, 4, nullptr};
    EXPECT_TRUE(eng::ImageCodec::encodePng(sizeOnly).empty());
    EXPECT_TRUE(log.contains("Cannot encode image chars/hero.png: it has no pixels"));
}

TEST(ImageCodecTest, FilesAreWrittenWholeAndReadBack) {
    test::TempFolder dir;
    const auto original = gradient(3, 4);
    // The test never creates the "shots" folder, so writePng has to make missing parent folders
    // itself.
    ASSERT_TRUE(eng::ImageCodec::writePng(*original, dir / "shots/one.png"));
    const auto read = eng::ImageCodec::readFile(dir / "shots/one.png");
    ASSERT_TRUE(read);
    expectSamePixels(*read, *original);

    eng::LogCapture log;
    EXPECT_FALSE(eng::ImageCodec::readFile(dir / "missing.png"));
    EXPECT_TRUE(log.contains("Cannot read image"));
}

} // namespace

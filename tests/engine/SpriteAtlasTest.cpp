/*
 * Checks how sprites get from image files to components: reading a PNG's size, cutting the image
 * into named sprites by a JSON frame list, and resolving references such as "chars/bf#idle0". The
 * helpers build PNG files byte by byte, so tests can choose any size and damage a file at a known
 * offset. The fixture writes images and frame lists into a temporary folder that is also the
 * content root. Bad input is expected to give an empty result or a fallback, together with a log
 * message.
 */
#include "engine/ComponentTypes.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PngInfo.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// PNG stores its integers with the highest byte first, so 300 becomes the bytes 00 00 01 2C.
void appendBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC-32 that PNG uses, worked out bit by bit without a table: it starts from all ones, takes
// the lowest bit first and is inverted at the end.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The bytes must be read as unsigned. A negative char would be sign-extended and flip the
    // upper bits of the sum as well.
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data. A chunk is therefore
// 12 bytes longer than its data: four each for length, type and checksum.
std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    appendBigEndian(out, crc32(type + data));
    return out;
}

// Accepts any size, zero included, and always adds a matching checksum, so a test can build a
// header whose only mistake is its size.
std::string ihdr(std::uint32_t width, std::uint32_t height) {
    std::string fields;
    appendBigEndian(fields, width);
    appendBigEndian(fields, height);
    // The explicit length is needed because the literal contains zero bytes and would otherwise
    // end after the second one.
    fields += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    return chunk("IHDR", fields);
}

// A whole, valid image: transparent RGBA rows in stored (uncompressed) zlib blocks.
std::string png(std::uint32_t width, std::uint32_t height) {
    std::string rows;
    // An RGBA pixel takes four bytes, so png(3, 2) has two rows of 13 bytes, 26 in all.
    for (std::uint32_t y = 0; y < height; ++y) rows += std::string(1 + 4 * width, '\0');  // filter byte + pixels
    std::string zlib = "\x78\x01";
    // A stored block gives its length in 16 bits and so holds at most 65535 bytes. A 300 by 200
    // image has 200 rows of 1201 bytes, 240200 in total, and needs four blocks.
    for (std::size_t at = 0; at < rows.size(); at += 0xFFFF) {
        const auto len = static_cast<std::uint16_t>(std::min<std::size_t>(0xFFFF, rows.size() - at));
        const bool last = at + len == rows.size();
        // The block header: the flag for the last block, the length with its low byte first, then
        // the same length with all bits inverted, which a decoder compares.
        zlib += {static_cast<char>(last ? 1 : 0), static_cast<char>(len & 0xFF), static_cast<char>(len >> 8),
                 static_cast<char>(~len & 0xFF), static_cast<char>((~len >> 8) & 0xFF)};
        zlib += rows.substr(at, len);
    }
    // Adler-32 over the uncompressed rows, which closes the zlib data. As every byte is zero, a
    // stays 1 and b counts the bytes, giving 26 for png(3, 2).
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // This sum goes highest byte first, unlike the block lengths above.
    appendBigEndian(zlib, (b << 16) | a);
    return std::string("\x89PNG\r\n\x1a\n", 8) + ihdr(width, height) + chunk("IDAT", zlib) + chunk("IEND", "");
}

TEST(SpritePngTest, ReadsTheSizeFromTheHeaderOfAWholeImage) {
    test::TempFolder tmp;
    // Width and height differ, so swapping them would be noticed.
    const auto info = eng::PngInfo::read(tmp.write("a.png", png(3, 2)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 3);
    EXPECT_EQ(info->height, 2);
}

TEST(SpritePngTest, MissingTruncatedAndForeignFilesAreLoggedAndGiveNothing) {
    const std::string whole = png(4, 4);
    const std::string signature = whole.substr(0, 8);
    std::string damagedHeader = whole;
    // Offset 20 comes after the signature (8 bytes), the chunk's length, its type and the width (4
    // each). It is the top byte of the height, so 4 turns into 16777220.
    damagedHeader[20] ^= 0x01;  // a bit of the height, so the checksum no longer matches
    // The cuts follow the layout: signature and header chunk end at 8 and 33, and the closing
    // chunk is the last 12 bytes. Dropping 20 bytes also takes the image chunk's checksum and the
    // last 4 bytes of its data. The zero-width header has a correct checksum, so its size alone
    // must get it refused.
    const struct {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty file", "", "Truncated PNG image"},
        {"signature only", signature, "Truncated PNG image"},
        {"cut inside the header chunk", whole.substr(0, 20), "Truncated PNG image"},
        {"cut after the header chunk", whole.substr(0, 33), "Truncated PNG image"},
        {"cut inside the image data", whole.substr(0, whole.size() - 20), "Truncated PNG image"},
        {"no closing chunk", whole.substr(0, whole.size() - 12), "Truncated PNG image"},
        {"text", "hello, this is not an image at all", "Not a PNG image"},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20),
         "Not a PNG image"},
        {"damaged header", damagedHeader, "Not a PNG image"},
        {"zero width", signature + ihdr(0, 4) + whole.substr(33), "Not a PNG image"},
        {"no image data", signature + ihdr(4, 4) + chunk("IEND", ""), "Not a PNG image"},
    };
    test::TempFolder tmp;
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        eng::LogCapture cap;
        EXPECT_FALSE(eng::PngInfo::read(tmp.write("bad.png", c.bytes))) << c.name;
        EXPECT_TRUE(cap.contains(c.logged)) << c.name;
    }
    eng::LogCapture cap;
    EXPECT_FALSE(eng::PngInfo::read(tmp / "missing.png"));
    EXPECT_TRUE(cap.contains("Cannot read image"));
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    void image(const std::string& path, int w, int h) { tmp.write(path + ".png", png(w, h)); }
    void frameList(const std::string& path, const std::string& json) { tmp.write(path + ".atlas.json", json); }

    test::TempFolder tmp;
    // Takes its root from tmp, so it must be declared after it.
    eng::Content content{tmp.path(), 1};
};

TEST_F(SpriteAtlasTest, FramesAreMeasuredFromTheTopLeftAndKeptFromTheBottomLeft) {
    image("chars/bf", 128, 64);
    frameList("chars/bf", R"({"pixelsPerUnit":32,"frames":[
        {"name":"idle0","x":0,"y":0,"w":64,"h":16,"pivot":[0.5,0]},
        {"name":"idle1","x":64,"y":48,"w":64,"h":16}]})");
    const auto atlas = eng::SpriteAtlas::load(content, "chars/bf");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture()->width, 128);
    EXPECT_EQ(atlas->texture()->height, 64);
    ASSERT_EQ(atlas->sprites().size(), 2u);

    const auto top = atlas->find("idle0");
    ASSERT_TRUE(top);
    // The list counts y down from the top, the sprite up from the bottom: image height minus y
    // minus frame height, here 64 - 0 - 16 = 48. For idle1 it is 64 - 48 - 16 = 0.
    EXPECT_EQ(top->y, 48) << "the top strip of the image";
    EXPECT_EQ(top->x, 0);
    EXPECT_EQ(top->pivot, (eng::Vec2{0.5f, 0}));
    // Size is in world units: 64 and 16 pixels at 32 per unit give 2 and 0.5.
    EXPECT_EQ(top->size(), (eng::Vec2{2, 0.5f}));
    EXPECT_EQ(top->texture, atlas->texture());

    const auto bottom = atlas->find("idle1");
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->y, 0) << "the bottom strip";
    EXPECT_EQ(bottom->x, 64);
    EXPECT_EQ(bottom->pivot, (eng::Vec2{0.5f, 0.5f})) << "pivot centre when none is given";
    EXPECT_EQ(bottom->pixelsPerUnit, 32);
}

TEST_F(SpriteAtlasTest, AnImageWithoutFramesIsOneSpriteCoveringIt) {
    image("Level/bg", 300, 200);
    image("Level/logo", 50, 40);
    frameList("Level/logo", R"({"pixelsPerUnit":10})");
    const auto bg = eng::SpriteAtlas::load(content, "Level/bg");
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->sprites().size(), 1u);
    const eng::Sprite& s = *bg->sprites()[0];
    EXPECT_EQ(bg->sprites()[0], bg->wholeImage());
    // The sprite is named after the last part of the path, without the folder.
    EXPECT_EQ(s.name, "bg");
    EXPECT_EQ((eng::Vec2{s.x, s.y}), (eng::Vec2{0, 0}));
    EXPECT_EQ((eng::Vec2{s.width, s.height}), (eng::Vec2{300, 200}));
    EXPECT_EQ(s.pivot, (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s.size(), (eng::Vec2{3, 2})) << "100 pixels per unit by default";

    const auto logo = eng::SpriteAtlas::load(content, "Level/logo");
    ASSERT_TRUE(logo);
    // 50 by 40 pixels at 10 per unit.
    EXPECT_EQ(logo->wholeImage()->size(), (eng::Vec2{5, 4})) << "a frame list may only set pixels per unit";
}

TEST_F(SpriteAtlasTest, BadFramesAreLoggedAndSkippedWhileTheGoodOnesLoad) {
    image("a", 64, 64);
    // Each entry breaks one rule. The frame "outside" ends at 60 + 8 = 68 in an image 64 wide. A
    // bad pivot or scale does not cost the frame: the pivot falls back to the centre and the scale
    // to 100.
    frameList("a", R"({"pixelsPerUnit":-3,"frames":[
        {"x":0,"y":0,"w":8,"h":8},
        {"name":"outside","x":60,"y":0,"w":8,"h":8},
        {"name":"flat","x":0,"y":0,"w":8,"h":0},
        {"name":"text","x":"left","y":0,"w":8,"h":8},
        {"name":"ok","x":0,"y":0,"w":64,"h":64,"pivot":"bottom"},
        {"name":"ok","x":0,"y":0,"w":8,"h":8},
        7]})");
    eng::LogCapture cap;
    const auto atlas = eng::SpriteAtlas::load(content, "a");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites().size(), 1u);
    EXPECT_EQ(atlas->sprites()[0]->name, "ok");
    EXPECT_EQ(atlas->sprites()[0]->width, 64) << "the first of two frames with one name is kept";
    EXPECT_EQ(atlas->sprites()[0]->pivot, (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(atlas->sprites()[0]->pixelsPerUnit, 100);
    // The frame without a name and the bare 7 give the same message.
    EXPECT_EQ(cap.count("has no name; skipped"), 2);
    EXPECT_TRUE(cap.contains("Frame outside of a is not a rectangle inside its 64x64 image"));
    EXPECT_TRUE(cap.contains("Frame flat of a is not a rectangle"));
    EXPECT_TRUE(cap.contains("Frame text of a needs numbers x, y, w and h"));
    EXPECT_TRUE(cap.contains("Pivot of frame ok in a is not [x, y]"));
    EXPECT_TRUE(cap.contains("Frame ok of a is listed twice"));
    EXPECT_TRUE(cap.contains("pixelsPerUnit of a must be a number above 0"));
}

TEST_F(SpriteAtlasTest, ABrokenFrameListLeavesTheWholeImage) {
    // A text that stops midway, a list that is not an object, and frames that are not an array.
    for (const char* broken : {R"({"frames":[)", "[1,2]", R"({"frames":{"name":"x"}})"}) {
        image("b", 10, 10);
        frameList("b", broken);
        eng::LogCapture cap;
        const auto atlas = eng::SpriteAtlas::load(content, "b");
        ASSERT_TRUE(atlas) << broken;
        EXPECT_EQ(atlas->sprites().size(), 1u) << broken;
        EXPECT_EQ(atlas->sprites()[0], atlas->wholeImage()) << broken;
        EXPECT_TRUE(cap.contains("the image is one sprite")) << broken;
    }
}

TEST_F(SpriteAtlasTest, UnchangedFilesGiveTheSameAtlasAndChangedOnesAreReadAgain) {
    image("c", 32, 32);
    frameList("c", R"({"frames":[{"name":"one","x":0,"y":0,"w":16,"h":16}]})");
    const auto first = eng::SpriteAtlas::load(content, "c");
    // Compares pointers: the second load hands out the same atlas object, not an equal copy.
    EXPECT_EQ(eng::SpriteAtlas::load(content, "c"), first);
    eng::Content otherContent(tmp.path(), 1);
    EXPECT_EQ(eng::SpriteAtlas::load(otherContent, "c"), first) << "the same files, through another content";

    frameList("c", R"({"frames":[{"name":"one","x":0,"y":0,"w":16,"h":16},{"name":"two","x":16,"y":0,"w":16,"h":16}]})");
    const auto second = eng::SpriteAtlas::load(content, "c");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->find("two"));
    // The old atlas is not changed in place. It lives on beside the new one for as long as someone
    // holds it.
    ASSERT_TRUE(first->find("one")) << "sprites handed out before stay valid";
}

TEST_F(SpriteAtlasTest, APackImageTakesNoFramesFromAnotherRoot) {
    image("chars/gf", 64, 64);
    frameList("chars/gf", R"({"frames":[{"name":"idle0","x":0,"y":0,"w":32,"h":32}]})");
    // The pack's image has another size than the one the frame list was written for, so those
    // rectangles would cut out the wrong parts.
    tmp.write("pack/chars/gf.png", png(128, 128));
    content.mount(tmp / "pack");
    eng::LogCapture cap;
    const auto atlas = eng::SpriteAtlas::load(content, "chars/gf");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture()->width, 128) << "the pack's image";
    EXPECT_FALSE(atlas->find("idle0"));
    EXPECT_TRUE(cap.contains("Frame list of chars/gf lies in another content root"));

    content.unmount(tmp / "pack");
    const auto base = eng::SpriteAtlas::load(content, "chars/gf");
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->find("idle0")) << "unmounting brings the base image back";
}

TEST_F(SpriteAtlasTest, ReferencesNameAFrameOrTheWholeImageAndBadOnesAreLogged) {
    image("chars/bf", 64, 32);
    frameList("chars/bf", R"({"frames":[{"name":"idle0","x":0,"y":0,"w":32,"h":32}]})");
    tmp.write("broken.png", "not an image");

    const auto idle = eng::resolveSprite(content, "chars/bf#idle0");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->name, "idle0");
    // Resolving the same reference twice gives the same sprite object.
    EXPECT_EQ(eng::resolveSprite(content, "chars/bf#idle0"), idle);
    const auto whole = eng::resolveSprite(content, "chars/bf");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 64);

    // Covers a frame the image lacks, references with a missing part, an image that does not
    // exist, a path that climbs out of the content root and a file that is not a PNG.
    const struct {
        const char* ref;
        const char* logged;
    } bad[] = {
        {"chars/bf#walk", "Sprite walk not found in chars/bf"},
        {"chars/bf#", "Bad sprite reference"},
        {"#idle0", "Bad sprite reference"},
        {"", "Bad sprite reference"},
        {"chars/nobody#idle0", "Image not found: chars/nobody"},
        {"../outside#x", "Refused content path"},
        {"broken", "Not a PNG image"},
    };
    for (const auto& b : bad) {
        eng::LogCapture cap;
        EXPECT_FALSE(eng::resolveSprite(content, b.ref)) << b.ref;
        EXPECT_TRUE(cap.contains(b.logged)) << b.ref;
    }
}

TEST_F(SpriteAtlasTest, ASpriteRendererInATemplateReadsItsSpriteByReference) {
    // The type has to be registered before a template that names it is instantiated.
    eng::SpriteRenderer::registerType();
    image("notes/arrow", 64, 64);
    frameList("notes/arrow", R"({"frames":[{"name":"left","x":0,"y":0,"w":64,"h":64}]})");
    eng::EngineConfig config;
    config.contentRoot = tmp.path();
    eng::Engine e(config);
    // The argument is pasted into the JSON as it stands, so a string must bring its own quotes and
    // 12 arrives as a number.
    auto make = [&](const std::string& sprite) {
        const auto json = eng::Json::parse(R"({"components":[{"type":"SpriteRenderer","sprite":)" + sprite + "}]}");
        return eng::Template("test/Note", json).instantiate(e)->get<eng::SpriteRenderer>();
    };
    const eng::SpriteRenderer* good = make(R"("res:notes/arrow#left")");
    ASSERT_TRUE(good && good->sprite());
    EXPECT_EQ(good->sprite()->name, "left");

    // An unknown frame, a reference without the "res:" prefix, and a value that is not a string.
    // In each case the component is still created, only without a sprite.
    for (const char* bad : {R"("res:notes/arrow#right")", R"("notes/arrow#left")", "12"}) {
        eng::LogCapture cap;
        const eng::SpriteRenderer* r = make(bad);
        ASSERT_TRUE(r) << bad;
        EXPECT_FALSE(r->sprite()) << bad;
        EXPECT_TRUE(cap.contains("test/Note")) << bad << ": the log names the template";
    }
}

} // namespace

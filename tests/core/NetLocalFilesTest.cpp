/*
 * Exercises the data-folder side of ImageDownloader: text files, existence checks, and pictures
 * decoded into sprites and raw images. A temporary folder is the data folder of a headless engine,
 * so a test can plant files through dir and see them with the static ImageDownloader calls, or
 * check through dir what those calls wrote. The calls take no engine argument, yet work on the
 * fixture's folder and report into its log. Failures are therefore checked twice, by the returned
 * value and by the logged line.
 */
#include "core/CoreComponents.h"
#include "core/ImageDownloader.h"
#include "engine/CallLog.h"
#include "engine/ImageCodec.h"
#include "engine/RawImage.h"
#include "engine/RenderFixtures.h"
#include "engine/Template.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tap::ImageDownloader;

// Binary mode keeps "\r\n" as stored on platforms that translate line ends. A file that cannot be
// opened gives an empty string, because the stream iterator is then at its end at once.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level and text have to match on the same line, which a plain search of the log for the text
// would not prove.
bool loggedAt(const eng::Engine& engine, eng::LogLevel level, std::string_view text) {
    for (const auto& line : engine.log().lines())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

class NetLocalFilesTest : public ::testing::Test {
protected:
    eng::EngineConfig config() {
        eng::EngineConfig c = test::headless();
        c.dataDir = dir.path();
        return c;
    }

    // dir has to stay above engine: config() reads its path while engine is being built, and
    // reverse destruction ends the engine before the folder goes.
    test::TempFolder dir;
    eng::Engine engine{config()};
    const std::string png = eng::ImageCodec::encodePng(*test::solidTexture(6, 4, {10, 200, 30, 255}));
};

TEST_F(NetLocalFilesTest, WrittenTextReadsBackAndReplacesTheFile) {
    EXPECT_TRUE(ImageDownloader::writeText("Level/Bài hát 1.json", "first"));
    // The second text must stand alone in the file; appending would leave "first" in front of it.
    // The Level folder did not exist before the first write, which has to create it.
    EXPECT_TRUE(ImageDownloader::writeText("Level/Bài hát 1.json", "{\"bpm\":120}\r\n"));
    EXPECT_EQ(readFile(dir / "Level/Bài hát 1.json"), "{\"bpm\":120}\r\n");
    EXPECT_EQ(ImageDownloader::loadText("Level/Bài hát 1.json"), "{\"bpm\":120}\r\n");
    EXPECT_TRUE(ImageDownloader::isFileExist("Level/Bài hát 1.json"));
}

TEST_F(NetLocalFilesTest, MissingFileReadsAsEmptyTextWithAnInfoLine) {
    // An empty result alone cannot tell a missing file from an empty one, so the log line is
    // checked as well.
    EXPECT_EQ(ImageDownloader::loadText("Level/none.json"), "");
    EXPECT_TRUE(loggedAt(engine, eng::LogLevel::Info, "Cannot read data file Level/none.json"));
}

TEST_F(NetLocalFilesTest, IsFileExistOnlyForRegularFilesWithAcceptedNames) {
    dir.write("Level/a.json", "{}");
    // This file makes "Level/../x" lead to something that exists, so the refusal below comes from
    // the name and not from a missing file.
    dir.write("x", "outside the name rule");
    EXPECT_TRUE(ImageDownloader::isFileExist("Level/a.json"));
    EXPECT_FALSE(ImageDownloader::isFileExist("Level/b.json"));
    EXPECT_FALSE(ImageDownloader::isFileExist("Level"));
    EXPECT_FALSE(ImageDownloader::isFileExist("Level/../x"));
}

TEST_F(NetLocalFilesTest, RefusedNamesWriteNothingAndAreLogged) {
    // The explicit length 3 keeps the embedded null; without it the string would end at "a", a
    // harmless name.
    const std::vector<std::string> names = {"../escaped", "/escaped", "Level\\escaped", "Level//escaped",
                                            "",           "./escaped", std::string("a\0b", 3)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImageDownloader::writeText(name, "data"));
        EXPECT_EQ(ImageDownloader::loadText(name), "");
        EXPECT_FALSE(ImageDownloader::loadSprite(name));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // A name that climbed out would land beside the temporary folder, where the emptiness check
    // cannot see it.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped"));
    // Three calls are made per name, but only one line per name, seven in all, is demanded.
    EXPECT_GE(engine.log().count("Refused data-folder name"), static_cast<int>(names.size()));
}

TEST_F(NetLocalFilesTest, FailedWriteReturnsFalseWithAnErrorLine) {
    // The name is acceptable; the write fails because a regular file occupies the place of the
    // folder.
    dir.write("Level", "a file where a folder should be");
    EXPECT_FALSE(ImageDownloader::writeText("Level/a.json", "{}"));
    EXPECT_TRUE(loggedAt(engine, eng::LogLevel::Error, "Cannot write data file Level/a.json"));
}

TEST_F(NetLocalFilesTest, SpriteCoversTheWholeImageWithItsPivotInTheCentre) {
    dir.write("Banner/promo", png);
    const auto sprite = ImageDownloader::loadSprite("Banner/promo");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->texture->width, 6);
    EXPECT_EQ(sprite->texture->height, 4);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->width, 6);
    EXPECT_EQ(sprite->height, 4);
    // The pivot is a share of the size, not pixels: 0.5 of 6 x 4 is the point (3, 2).
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.5f);
}

TEST_F(NetLocalFilesTest, RawImageTakesTheDecodedTexture) {
    dir.write("Banner/promo", png);
    auto* raw = engine.createObject("Photo")->add<eng::RawImage>();
    EXPECT_TRUE(ImageDownloader::loadImage(*raw, "Banner/promo"));
    ASSERT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture()->width, 6);
    // PNG is lossless, so the colour has to match with a tolerance of 0.
    EXPECT_TRUE(test::near(test::pixelAt(*raw->texture(), 0, 0), {10, 200, 30, 255}, 0));
}

TEST_F(NetLocalFilesTest, EmptyMissingCorruptAndOversizedFilesGiveNoImage) {
    dir.write("empty", "");
    dir.write("corrupt", "certainly not a picture");
    dir.write("cut", png.substr(0, png.size() / 2));
    // A header claiming 5000 x 10 pixels, refused before any pixel is decoded.
    std::string huge = png;
    // Bytes 16 to 19 of a PNG hold the width, high byte first. 0x13 and 0x88 in the low two give
    // 19 * 256 + 136 = 5000, above the limit of 4096.
    huge[18] = '\x13';
    huge[19] = '\x88';
    dir.write("huge", huge);
    auto* raw = engine.createObject("Photo")->add<eng::RawImage>();
    for (const char* name : {"empty", "missing", "corrupt", "cut", "huge"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImageDownloader::loadSprite(name));
        EXPECT_FALSE(ImageDownloader::loadImage(*raw, name));
        // The same raw image serves every name, so a texture set by one failed load would show
        // here.
        EXPECT_FALSE(raw->texture());
    }
    EXPECT_TRUE(loggedAt(engine, eng::LogLevel::Info, "Cannot read data file missing"));
    EXPECT_TRUE(loggedAt(engine, eng::LogLevel::Error, "Cannot decode image corrupt"));
    EXPECT_TRUE(loggedAt(engine, eng::LogLevel::Error, "images over 4096x4096 are refused"));
}

TEST_F(NetLocalFilesTest, SitsOnATemplateObjectAsAComponent) {
    // The template finds the component by its type name, which has to be registered before
    // instantiate.
    tap::registerCoreComponents();
    const eng::Template holder("test/downloader", eng::Json::parse(R"({"components":[{"type":"ImageDownloader"}]})"));
    eng::SceneObject* object = holder.instantiate(engine);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->get<ImageDownloader>());
}

} // namespace

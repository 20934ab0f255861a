/*
 * Checks where AudioLoader finds sounds and when a load completes. A test usually writes small
 * files, calls start() to build an engine on those folders, asks for loads and steps the engine:
 * completion happens in the engine's queue phase, so results are read after a step. Differing clip
 * lengths tell which source was used. One test builds the loader on its own to decode samples as
 * for a real device.
 */
#include "engine/AudioLoader.h"
#include "engine/AudioSystem.h"
#include "engine/Component.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/GameThreadQueue.h"
#include "engine/Log.h"

#include "AudioFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using eng::AudioLoad;

// A headless engine with sound, its content and data folders in a fresh folder.
class AudioLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tmp / "content");
        fs::create_directories(tmp / "data");
    }

    // Called by the test and not by SetUp, so that files can be written first and the data folder
    // left out. The returned loader lives with the engine: a second call would replace the engine
    // and leave the old reference dangling.
    eng::AudioLoader& start(bool withDataFolder = true) {
        eng::EngineConfig config;
        config.contentRoot = tmp / "content";
        if (withDataFolder) config.dataDir = tmp / "data";
        engine = std::make_unique<eng::Engine>(config);
        return eng::installAudio(*engine).loader();
    }

    // 8000 Hz mono keeps the files small. The content is WAV whatever extension `rel` has, and
    // building the string from iterators keeps its zero bytes.
    void writeWav(const fs::path& rel, double seconds) {
        const auto bytes = test::wavBytes(seconds, 8000, 1);
        tmp.write(rel, std::string(bytes.begin(), bytes.end()));
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it reads from.
    test::TempFolder tmp;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(AudioLoaderTest, ContentClipCompletesAtTheNextQueuePhaseWithItsLength) {
    writeWav("content/Audio/click.wav", 0.25);
    eng::AudioLoader& loader = start();
    auto load = loader.loadContent("Audio/click");
    int calls = 0;
    load->whenDone([&](const AudioLoad& l) {
        ++calls;
        EXPECT_TRUE(l.succeeded());
    });
    EXPECT_FALSE(load->isDone());

    engine->step(1);
    ASSERT_TRUE(load->succeeded()) << load->error();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(load->clip()->name(), "click");
    EXPECT_DOUBLE_EQ(load->clip()->length(), 0.25);
    EXPECT_FALSE(load->clip()->hasSamples()) << "headless needs lengths only";
    EXPECT_TRUE(load->error().empty());

    load->whenDone([&](const AudioLoad&) { ++calls; });
    EXPECT_EQ(calls, 2) << "a callback added once done runs at once";
}

TEST_F(AudioLoaderTest, ContentClipsAreSharedWhileHeld) {
    writeWav("content/Audio/hit.wav", 0.1);
    eng::AudioLoader& loader = start();
    // Holding `now` keeps the clip alive, which is what the later loads need to return the same
    // object.
    auto now = loader.loadContentNow("Audio/hit");
    ASSERT_NE(now, nullptr);
    auto later = loader.loadContent("Audio/hit");
    engine->step(1);
    EXPECT_EQ(later->clip(), now);
    EXPECT_EQ(loader.loadContentNow("Audio/hit"), now);
}

TEST_F(AudioLoaderTest, MusicInTheDataFolderWinsOverTheGamesOwn) {
    // The lengths name the source: 1 s for the content folder, 2 s and 3 s for the data folder.
    // The files hold WAV bytes despite their .mp3 names, so loading must go by content.
    writeWav("content/MusicData/song.mp3", 1.0);
    writeWav("data/MusicData/song.mp3", 2.0);
    writeWav("data/MusicData/Bài hát 1.mp3", 3.0);
    eng::AudioLoader& loader = start();
    auto updated = loader.loadMusic("song");
    auto custom = loader.loadMusic("Bài hát 1");
    engine->step(1);
    ASSERT_TRUE(updated->succeeded()) << updated->error();
    ASSERT_TRUE(custom->succeeded()) << custom->error();
    EXPECT_DOUBLE_EQ(updated->clip()->length(), 2.0);
    EXPECT_DOUBLE_EQ(custom->clip()->length(), 3.0);

    // `updated` still holds the 2 s clip, yet the next load must look at the folders again and
    // fall back to the content folder.
    fs::remove(tmp / "data/MusicData/song.mp3");
    auto shipped = loader.loadMusic("song");
    engine->step(1);
    ASSERT_TRUE(shipped->succeeded()) << shipped->error();
    EXPECT_DOUBLE_EQ(shipped->clip()->length(), 1.0);
}

TEST_F(AudioLoaderTest, DataFilesFilesAndBuffersLoad) {
    writeWav("data/voices/line.wav", 0.5);
    writeWav("elsewhere/take.wav", 0.75);
    eng::AudioLoader& loader = start();
    auto data = loader.loadDataFile("voices/line.wav");
    auto file = loader.loadFile(tmp / "elsewhere/take.wav");
    auto memory = loader.loadMemory("reply", test::wavBytes(1.5, 8000, 1));
    engine->step(1);
    for (const auto& [load, length] : {std::pair{data, 0.5}, std::pair{file, 0.75}, std::pair{memory, 1.5}}) {
        ASSERT_TRUE(load->succeeded()) << load->source() << ": " << load->error();
        EXPECT_DOUBLE_EQ(load->clip()->length(), length);
    }
    EXPECT_EQ(memory->clip()->name(), "reply");
}

TEST_F(AudioLoaderTest, EveryFailureIsReportedAsAFailureAndLogged) {
    tmp.write("content/Audio/page.wav", "<html>503</html>");
    // This file exists one level above both the content and the data folder, so the two
    // "../secret" loads must fail for leaving their folder, not for a missing file.
    writeWav("secret.wav", 0.1);
    eng::AudioLoader& loader = start();
    eng::LogCapture cap;

    const std::vector<std::shared_ptr<AudioLoad>> loads = {
        loader.loadContent("Audio/missing"),
        loader.loadContent("../secret"),
        loader.loadContent("Audio/page"),
        loader.loadMusic("no-such-song"),
        loader.loadDataFile("missing.wav"),
        loader.loadDataFile("../secret.wav"),
        loader.loadFile(tmp / "nowhere.wav"),
        loader.loadMemory("reply", {'{', '}'}),
        loader.loadMemory("empty reply", {}),
    };
    int failures = 0;
    // failed() adds 1 for each failed load, so a callback that ran twice or not at all would upset
    // the total.
    for (const auto& load : loads) load->whenDone([&](const AudioLoad& l) { failures += l.failed(); });
    engine->step(1);
    for (const auto& load : loads) {
        SCOPED_TRACE(load->source());
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(load->failed());
        EXPECT_FALSE(load->succeeded());
        EXPECT_EQ(load->clip(), nullptr);
        EXPECT_FALSE(load->error().empty());
    }
    EXPECT_EQ(failures, static_cast<int>(loads.size()));
    EXPECT_EQ(cap.count("could not be loaded"), static_cast<int>(loads.size()));
    EXPECT_EQ(loader.loadContentNow("Audio/page"), nullptr);
}

TEST_F(AudioLoaderTest, WithoutADataFolderDataLoadsFail) {
    eng::AudioLoader& loader = start(false);
    auto load = loader.loadDataFile("MusicData/song.mp3");
    engine->step(1);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->error(), "there is no data folder");
}

TEST_F(AudioLoaderTest, ForADeviceTheWorkerDecodesSamplesAndTheQueueCompletes) {
    // The order matters: the loader is given the queue and the content, so it is declared last and
    // destroyed first.
    eng::GameThreadQueue queue;
    eng::Content content(tmp / "content", 1);
    eng::AudioLoader loader(queue, content, tmp / "data", eng::AudioReadMode::Samples);
    auto load = loader.loadMemory("beep", test::wavBytes(0.5, 8000, 2));

    // From here on the worker has finished, so the load can only be waiting for queue.drain().
    loader.waitForWorker();
    EXPECT_FALSE(load->isDone()) << "completion waits for the game thread";
    queue.drain();
    ASSERT_TRUE(load->succeeded()) << load->error();
    // 0.5 s * 8000 Hz * 2 channels = 8000 values.
    EXPECT_EQ(load->clip()->samples().size(), 8000u);
}

TEST_F(AudioLoaderTest, ARoutineCanWaitForALoad) {
    writeWav("content/Audio/click.wav", 0.25);
    eng::AudioLoader& loader = start();

    struct Waiter : eng::Component {};
    auto* host = engine->createObject("Host")->add<Waiter>();
    std::shared_ptr<const eng::AudioClip> got;
    // The lambda captures nothing on purpose: its closure is gone at the end of this statement,
    // while the coroutine runs on in later steps. Parameters are kept in the coroutine frame, and
    // these two refer to objects that live through the steps below.
    host->startRoutine([](eng::AudioLoader& l, std::shared_ptr<const eng::AudioClip>& out) -> eng::Routine {
        auto load = l.loadContent("Audio/click");
        co_await load;
        out = load->clip();
    }(loader, got));
    engine->step(2);
    ASSERT_NE(got, nullptr);
    EXPECT_DOUBLE_EQ(got->length(), 0.25);
}

} // namespace

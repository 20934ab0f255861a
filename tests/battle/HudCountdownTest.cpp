#include "battle/BattleComponents.h"
#include "battle/GameUI.h"
#include "core/AudioManager2.h"
#include "engine/AudioChannel.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/VirtualAudioBackend.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The headless backend, noting the name of each one-shot it starts.
class RecordingBackend : public eng::VirtualAudioBackend {
public:
    Voice playOnce(std::shared_ptr<const eng::AudioClip> clip, float volume, float pitch) override {
        started.push_back(clip->name());
        return VirtualAudioBackend::playOnce(std::move(clip), volume, pitch);
    }
    std::vector<std::string> started;
};

// What the countdown showed when one of its sounds started.
struct Step {
    std::string sound;
    double secondsAfterStart;
    // Which of the four countdown images were shown, element 0 first.
    std::vector<bool> images;
    bool layerShown;
};

// A HUD holding only the countdown layer with its four images, on 10 ms frames, with the
// shipped intro sounds.
class HudCountdownTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;

    HudCountdownTest() : engine(config()) {
        eng::registerEngineComponents();
        tap::registerBattleComponents();
        auto recording = std::make_unique<RecordingBackend>();
        backend = recording.get();
        eng::installAudio(engine, std::move(recording));
        eng::SceneObject* sound = engine.createObject("AudioManager");
        sound->add<eng::AudioChannel>();
        sound->add<tap::AudioManager2>();

        eng::Json images = eng::Json::array();
        for (const char* name : {"Go", "One", "Two", "Three"})
            images.push_back(eng::Json{{"name", name}, {"active", false}});
        root = eng::Template("test/Hud",
                             eng::Json{{"name", "Hud"},
                                       {"components", eng::Json::array({eng::Json{
                                                          {"type", "GameUI"},
                                                          {"gStartGameCountDown", "#/CountDown"},
                                                          {"listCountDown", {"#/CountDown/Go", "#/CountDown/One",
                                                                             "#/CountDown/Two", "#/CountDown/Three"}}}})},
                                       {"children", eng::Json::array({eng::Json{{"name", "CountDown"},
                                                                                {"active", false},
                                                                                {"children", images}}})}})
                   .instantiate(engine);
        ui = root->get<tap::GameUI>();
        engine.step();
    }

    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.frameDt = kFrame;
        c.dataDir = tmp / "data";
        return c;
    }

    std::vector<bool> imagesShown() const {
        std::vector<bool> out;
        for (const auto& image : ui->listCountDown) out.push_back(image->activeSelf());
        return out;
    }
    bool layerShown() const { return root->find("CountDown")->activeSelf(); }

    // Steps `seconds` after a countdown starts now, noting each sound as it starts.
    std::vector<Step> runCountdown(double seconds) {
        const double start = engine.time().time();
        std::vector<Step> steps;
        while (engine.time().time() - start < seconds) {
            const std::size_t before = backend->started.size();
            engine.step();
            for (std::size_t i = before; i < backend->started.size(); ++i)
                steps.push_back({backend->started[i], engine.time().time() - start, imagesShown(), layerShown()});
        }
        return steps;
    }

    test::TempFolder tmp;
    eng::Engine engine;
    RecordingBackend* backend = nullptr;
    eng::SceneObject* root = nullptr;
    eng::Ref<tap::GameUI> ui;
};

// Five steps 0.5 s apart: intro1 with the last image shown, down to intro5 with none; the layer
// shows from the start and hides after the last step.
TEST_F(HudCountdownTest, FiveStepsHalfASecondApartShowTheImagesFromTheLastToTheFirst) {
    ui->StartGameCount();
    EXPECT_TRUE(layerShown());
    EXPECT_EQ(imagesShown(), std::vector<bool>(4, false)) << "nothing before the first step";

    const std::vector<Step> steps = runCountdown(3.0);
    const std::vector<std::vector<bool>> images = {{false, false, false, true},
                                                   {false, false, true, false},
                                                   {false, true, false, false},
                                                   {true, false, false, false},
                                                   {false, false, false, false}};
    ASSERT_EQ(steps.size(), 5u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(steps[i].sound, "intro" + std::to_string(i + 1));
        const double due = 0.5 * static_cast<double>(i + 1);
        EXPECT_GE(steps[i].secondsAfterStart, due - 1e-6);
        EXPECT_LT(steps[i].secondsAfterStart, due + kFrame);
        EXPECT_EQ(steps[i].images, images[i]);
        EXPECT_EQ(steps[i].layerShown, i < 4) << "the layer hides right after the last step";
    }
    EXPECT_FALSE(layerShown());
}

// A countdown asked for while one runs starts over instead of sounding every step twice.
TEST_F(HudCountdownTest, ANewCountdownReplacesTheOneRunning) {
    ui->StartGameCount();
    ASSERT_EQ(runCountdown(1.2).size(), 2u);
    ui->StartGameCount();
    const std::vector<Step> steps = runCountdown(3.0);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front().sound, "intro1");
    EXPECT_NEAR(steps.front().secondsAfterStart, 0.5, kFrame);
    EXPECT_EQ(steps.back().sound, "intro5");
}

// A HUD without a countdown layer or images still sounds the steps.
TEST_F(HudCountdownTest, WithoutItsLayerTheCountdownOnlySounds) {
    ui->gStartGameCountDown = {};
    ui->listCountDown.clear();
    ui->StartGameCount();
    EXPECT_EQ(runCountdown(3.0).size(), 5u);
}

} // namespace

#pragma once
#include "BattleSceneFixture.h"

#include "battle/BoxBase.h"
#include "battle/TextScoreBonusEffect.h"
#include "core/AudioManager2.h"
#include "engine/AudioFixtures.h"
#include "platform/FakeHaptics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The battle scene on 5 ms frames, so touches land within 5 ms of any song time, with a rating
// popup on the map, recording haptics and the three miss sounds in the content folder.
class JudgeFixture : public BattleSceneFixture {
protected:
    static constexpr double kFrame = 1.0 / 200;
    // Health at the start of a battle on the default maximum.
    static constexpr int kStartHealth = 15;

    JudgeFixture() : BattleSceneFixture(kFrame) {
        for (int i = 1; i <= 3; ++i) {
            const std::vector<std::uint8_t> wav = wavBytes(0.2);
            tmp.write("content/Audio/missnote" + std::to_string(i) + ".wav", std::string(wav.begin(), wav.end()));
        }
        haptics = std::make_shared<platform::FakeHaptics>();
        engine.services().set<platform::Haptics>(haptics);
    }

    // A battle on `chart` that is playing with its music running; `beforeStart` as for buildBattle.
    void playBattle(const eng::Json& chart, BattleSetup setup = {}, const std::function<void()>& beforeStart = {}) {
        buildBattle(chart, setup, [&] {
            map->textScoreBonusEffect = engine.createObject("Popup")->add<tap::TextScoreBonusEffect>();
            if (beforeStart) beforeStart();
        });
        ASSERT_TRUE(stepUntilMusic());
    }

    // Steps until the next frame is the one whose song time is `t`: a touch given now is judged then.
    void stepToJustBefore(float t) {
        ASSERT_TRUE(stepUntil([&] { return songTime() + kFrame >= t - 1e-4; }));
    }
    // A tap on `lane` judged at song time `t`.
    void tapAt(float t, int lane, int finger = 0) {
        stepToJustBefore(t);
        tapLane(lane, finger);
        engine.step();
    }
    // A finger goes down on `lane` at song time `t` and stays there.
    void pressAt(float t, int lane, int finger = 0) {
        stepToJustBefore(t);
        pressLane(lane, finger);
        engine.step();
    }

    // The note of `boxID` in use in any note pool; null when none.
    tap::BoxBase* note(int boxID) const {
        tap::BoxBase* found = nullptr;
        auto look = [&](const tap::ObjectPool& pool) {
            for (const auto& ref : pool.used())
                if (tap::BoxBase* box = ref ? ref->get<tap::BoxBase>() : nullptr)
                    if (box->boxID == boxID) found = box;
        };
        look(controller->boxSquarePool);
        look(controller->boxSquareLongPool);
        for (const auto& entry : controller->specialBoxPoolHash) look(entry.second);
        return found;
    }
    std::size_t notesInUse() const {
        return controller->boxSquarePool.usedCount() + controller->boxSquareLongPool.usedCount();
    }
    // Frames until every note has left the screen.
    bool stepUntilNotesGone() {
        return stepUntil([&] { return controller->boxCount > 0 && notesInUse() == 0; });
    }

    int ratingsCounted() const {
        return controller->perfectCount + controller->goodCount + controller->coolCount + controller->badCount;
    }
    // Effects channels playing a one-shot at the miss sound's volume.
    int missSoundsPlaying() const {
        int n = 0;
        if (tap::AudioManager2* audio = tap::AudioManager2::Instance())
            for (const auto& channel : audio->audioSourcesSFX())
                if (channel && channel->isPlaying() && channel->volume() == 0.1f) ++n;
        return n;
    }

    std::shared_ptr<platform::FakeHaptics> haptics;
};

} // namespace test

#pragma once
#include "BattleSceneFixture.h"

#include "battle/BoxBase.h"
#include "core/ObjectPool.h"
#include "platform/FakeHaptics.h"

#include <memory>
#include <string>

namespace test {

// Where and what a hand-placed note is.
struct NotePlacement {
    int lane = 0;
    // World y of the note's bottom.
    float worldY = 0;
    float size = 1.6f;
    bool opponent = false;
    bool show = true;
};

// The battle scene with helpers to place notes by hand (as the spawner does) and to find the
// notes the chart spawned. Haptics are recorded.
class NoteFixture : public BattleSceneFixture {
protected:
    NoteFixture() : haptics(std::make_shared<platform::FakeHaptics>()) {
        engine.services().set<platform::Haptics>(haptics);
    }

    // A battle whose chart holds no note, played past its countdown: the scroll runs and the
    // notes step, and the test places the notes itself.
    void startQuietBattle() {
        buildBattle(chartOf({}));
        ASSERT_TRUE(stepUntilPlaying());
    }

    // A note object of the standard pools for a note of `size`, not yet placed.
    tap::BoxBase& takeNote(float size, bool opponent = false) {
        eng::SceneObject* obj = controller->GetNoteObject(1, size, 0, "", !opponent);
        return *obj->get<tap::BoxBase>();
    }
    // Initialises and sizes `box` as the spawner does, its bottom at `at.worldY`.
    tap::BoxBase& place(tap::BoxBase& box, const NotePlacement& at) {
        const float localY = at.worldY - controller->boxsContainer->worldPosition().y;
        const auto lane = static_cast<std::size_t>(at.lane);
        box.initBox(++placedCount, 1, 0, 0, {kLaneX[lane], localY, 0}, at.lane, at.lane, at.opponent, at.show, "");
        box.setScaleBox(at.size, 1);
        return box;
    }
    tap::BoxBase& placeNote(const NotePlacement& at) { return place(takeNote(at.size, at.opponent), at); }

    // The live note of that spawn number; nullptr when it is not on screen.
    tap::BoxBase* noteNumber(int boxId) {
        for (tap::BoxBase* box : engine.findAll<tap::BoxBase>())
            if (box->boxID == boxId) return box;
        return nullptr;
    }
    // Hit effects handed out and not yet taken back.
    std::size_t effectsOut() const { return controller->touchEffectPool.usedCount(); }
    int mediumPulses() const {
        int n = 0;
        for (const std::string& p : haptics->pulses()) n += p == "medium";
        return n;
    }

    std::shared_ptr<platform::FakeHaptics> haptics;
    int placedCount = 0;
};

} // namespace test

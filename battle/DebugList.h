#pragma once
#include "core/Singleton.h"
#include "engine/Ref.h"

#include <vector>

namespace tap {

// Adds the development commands to the debug console when it starts: "kc" (no health lost)
// and "sc" (swap the player's and the opponent's characters). Template type "DebugList":
// field "hiddenObjects", objects hidden when it starts.
class DebugList : public Singleton<DebugList> {
public:
    // Off for a value below 0, on otherwise.
    static void NotDie(int value);
    // Toggles the swap choice of the next song and, in a battle, swaps the current map's
    // player and opponent.
    static void SwapCharacter();

    void readFields(const eng::FieldReader& fields) override;

    std::vector<eng::Ref<eng::SceneObject>> hiddenObjects;

protected:
    void onStart() override;
};

} // namespace tap

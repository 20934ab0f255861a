#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tap {

class Character;

// Development driver: plays the scene's first character from the keyboard. "0" hold mode
// (the start), "1" tap mode, "2" miss mode; the arrows left, down, up, right are directions
// 0 to 3: a press sings, misses or starts a hold by mode, a release in hold mode ends it.
class TestCharacterController : public eng::Component {
public:
    enum class Mode { Hold, Tap, Miss };

    eng::Ref<Character> character;
    Mode mode = Mode::Hold;

protected:
    void onStart() override;
    void onStep() override;
};

} // namespace tap

/*
 * Drives the first character found in the scene from the keyboard, for trying out its singing
 * animations. The digit keys choose a mode that lasts until another is chosen, and the arrow keys
 * then sing, hold or miss in their direction.
 */
#include "content/TestCharacterController.h"

#include "content/Character.h"
#include "engine/Engine.h"
#include "engine/Input.h"

#include <array>

namespace tap {
namespace {

// By direction.
constexpr std::array kArrowKeys{eng::Key::Left, eng::Key::Down, eng::Key::Up, eng::Key::Right};

} // namespace

void TestCharacterController::onStart() { character = engine().findFirst<Character>(); }

void TestCharacterController::onStep() {
    const eng::Keyboard& keys = engine().input().keys();
    // Handled before the check for a character, so the mode changes even when there is none.
    if (keys.pressed(eng::Key::Digit0)) mode = Mode::Hold;
    if (keys.pressed(eng::Key::Digit1)) mode = Mode::Tap;
    if (keys.pressed(eng::Key::Digit2)) mode = Mode::Miss;
    Character* singer = character.get();
    if (!singer) return;
    // The index in kArrowKeys is the direction passed on, so Up sends 2.
    for (int dir = 0; dir < static_cast<int>(kArrowKeys.size()); ++dir) {
        const eng::Key key = kArrowKeys[dir];
        if (keys.pressed(key)) {
            switch (mode) {
            case Mode::Hold: singer->SingLongStart(dir); break;
            case Mode::Tap: singer->Sing(dir); break;
            case Mode::Miss: singer->MissNote(dir); break;
            }
        }
        // Only a held note needs an end; taps and misses are complete on the press.
        if (keys.released(key) && mode == Mode::Hold) singer->SingLongEnd(dir);
    }
}

} // namespace tap

/*
 * Maps SDL key codes to the engine's keys, with Key::Unknown for codes that have no counterpart.
 */
#include "engine/SdlKeys.h"

#include <SDL.h>

namespace eng {

Key keyFromSdl(int code) {
    // Relies on Key listing its letters in SDL's order without gaps: SDLK_c is two past SDLK_a and
    // so becomes Key::A + 2. The digits work alike.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    // Android's back button acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_F1: return Key::F1;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
    }
}

} // namespace eng

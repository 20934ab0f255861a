/*
 * Translates SDL mouse, touch, key and text events into calls on the engine's Input, converting
 * positions to pixels with y pointing up. Touches go through the fingers_ table, which gives each
 * finger an id at its press and keeps it until the lift.
 */
#include "engine/SdlInput.h"

#include "engine/Input.h"
#include "engine/SdlKeys.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

void SdlInput::setWindowSize(int width, int height) {
    // Both sizes are divisors in pixelFromPoint(), so they must not reach zero.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

Vec2 SdlInput::pixelFromPoint(float x, float y) const {
    const auto w = static_cast<float>(input_.screenWidth());
    const auto h = static_cast<float>(input_.screenHeight());
    // With a window of 400 by 300 points and a screen of 800 by 600 pixels, the point (100, 75)
    // becomes (200, 450).
    return {x * w / static_cast<float>(windowWidth_), h - y * h / static_cast<float>(windowHeight_)};
}

Vec2 SdlInput::pixelFromNormalized(float x, float y) const {
    const auto w = static_cast<float>(input_.screenWidth());
    const auto h = static_cast<float>(input_.screenHeight());
    // SDL gives touch positions as fractions of the window, so the window size plays no part here.
    return {x * w, (1.0f - y) * h};
}

std::optional<int> SdlInput::fingerId(SdlFinger finger) const {
    for (const auto& [known, id] : fingers_)
        if (known == finger) return id;
    return std::nullopt;
}

int SdlInput::press(SdlFinger finger) {
    // A second press without a lift keeps its id. For a new finger, with 1 and 3 taken, the search
    // below settles on 2.
    if (auto known = fingerId(finger)) return *known;
    // Ids are reused once free, so they stay small and clear of the key mapper's.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

void SdlInput::lift(SdlFinger finger) {
    std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger seen again as a mouse
        const Vec2 p = pixelFromPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input_.mouse().move(p);
        // Finger 0 exists only while the left button is held, so plain hovering moves the mouse
        // alone.
        if (e.motion.state & SDL_BUTTON_LMASK) input_.fingerMove(0, p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can report a touch as a mouse click as well; without this, one tap would press both
        // its own finger and finger 0.
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        MouseButton b;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: b = MouseButton::Left; break;
        case SDL_BUTTON_RIGHT: b = MouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: b = MouseButton::Middle; break;
        default: return true;  // side buttons play no part
        }
        const Vec2 p = pixelFromPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        down ? input_.mouse().buttonDown(b, p) : input_.mouse().buttonUp(b, p);
        // The left button also plays as finger 0, so a mouse can tap notes.
        if (b == MouseButton::Left) down ? input_.fingerDown(0, p) : input_.fingerUp(0, p);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Vec2 p = pixelFromNormalized(e.tfinger.x, e.tfinger.y);
        const SdlFinger finger{e.tfinger.touchId, e.tfinger.fingerId};
        if (e.type == SDL_FINGERDOWN) {
            input_.fingerDown(press(finger), p);
            return true;
        }
        // A finger that went down before the window saw it is not followed.
        const std::optional<int> id = fingerId(finger);
        // The event still counts as handled, although nothing is passed on.
        if (!id) return true;
        if (e.type == SDL_FINGERMOTION) {
            input_.fingerMove(*id, p);
        } else {
            // The id is freed after the release is delivered, so it stays taken during that call.
            input_.fingerUp(*id, p);
            lift(finger);
        }
        return true;
    }
    case SDL_KEYDOWN: input_.keys().keyDown(keyFromSdl(e.key.keysym.sym)); return true;
    case SDL_KEYUP: input_.keys().keyUp(keyFromSdl(e.key.keysym.sym)); return true;
    case SDL_TEXTINPUT: input_.keys().typeText(e.text.text); return true;
    default: return false;
    }
}

} // namespace eng

#pragma once

namespace eng {

// Keys the game and the engine read. The window layer maps its own key codes to these.
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Escape, Return, Space, Backspace, Tab, Delete, Home, End, Backquote,
    F1, F11, F12,
    Count
};

} // namespace eng

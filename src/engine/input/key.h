#pragma once

namespace gallop::engine::inline input {

// Keys the game reads. BACK is the phone's back button (mapped from Escape on desktops by
// the backend when it wants to).
enum class Key {
    UNKNOWN,
    ESCAPE, BACK, RETURN, BACKSPACE, TAB, SPACE, DELETE_KEY,
    LEFT, RIGHT, UP, DOWN, HOME, END,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MINUS, EQUALS,  // the top row's - and = keys
};

constexpr int KEY_COUNT = static_cast<int>(Key::EQUALS) + 1;

}  // namespace gallop::engine::input

/*
 * Turns an SDL key code into an engine key without keeping any state. Letters, digits and function
 * keys are mapped by their offset within a range, and the rest go through a switch.
 */
#include "engine/gl/sdl_key_map.h"

namespace gallop::engine::gl {

Key SdlKeyMap::FromSdl(SDL_Keycode code) {
    // Relies on both enums listing the letters in order without gaps: SDLK_c is 2 past SDLK_a and
    // gives Key::A + 2. The digit and function key ranges rest on the same rule.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::DIGIT_0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return Key::ESCAPE;
        case SDLK_AC_BACK:
            return Key::BACK;
        // The main and keypad Enter keys are one key to the engine.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::RETURN;
        case SDLK_BACKSPACE:
            return Key::BACKSPACE;
        case SDLK_TAB:
            return Key::TAB;
        case SDLK_SPACE:
            return Key::SPACE;
        case SDLK_DELETE:
            return Key::DELETE_KEY;
        case SDLK_LEFT:
            return Key::LEFT;
        case SDLK_RIGHT:
            return Key::RIGHT;
        case SDLK_UP:
            return Key::UP;
        case SDLK_DOWN:
            return Key::DOWN;
        case SDLK_HOME:
            return Key::HOME;
        case SDLK_END:
            return Key::END;
        case SDLK_LSHIFT:
            return Key::LEFT_SHIFT;
        case SDLK_RSHIFT:
            return Key::RIGHT_SHIFT;
        case SDLK_LCTRL:
            return Key::LEFT_CONTROL;
        case SDLK_RCTRL:
            return Key::RIGHT_CONTROL;
        default:
            return Key::UNKNOWN;
    }
}

}  // namespace gallop::engine::gl

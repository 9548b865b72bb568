/*
 * Runs a small table of SDL keycodes through SdlKeyMap::FromSdl and compares the results with the
 * engine's keys.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include "engine/gl/sdl_key_map.h"

namespace gallop::engine::gl {
namespace {

TEST(SdlKeyMapTest, MapsTheKeysTheGameReads) {
    // The rows take both ends of the letter, digit and function-key runs, then keys without a
    // one-to-one match: keypad enter becomes RETURN, and caps lock comes back as UNKNOWN.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::DIGIT_0},
        {SDLK_9, Key::DIGIT_9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_ESCAPE, Key::ESCAPE},
        {SDLK_AC_BACK, Key::BACK},
        {SDLK_KP_ENTER, Key::RETURN},
        {SDLK_BACKSPACE, Key::BACKSPACE},
        {SDLK_LEFT, Key::LEFT},
        {SDLK_RCTRL, Key::RIGHT_CONTROL},
        {SDLK_CAPSLOCK, Key::UNKNOWN},
    };
    for (const auto& [code, key] : cases) {
        EXPECT_EQ(SdlKeyMap::FromSdl(code), key) << SDL_GetKeyName(code);
    }
}

}  // namespace
}  // namespace gallop::engine::gl

#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/input/key.h"

namespace gallop::engine::gl {

// SDL key codes to the engine's keys; UNKNOWN for keys the game does not read.
class SdlKeyMap {
  public:
    static Key FromSdl(SDL_Keycode code);
};

}  // namespace gallop::engine::gl

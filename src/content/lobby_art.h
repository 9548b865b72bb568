#pragma once

#include <string>

#include "core/team_enum.h"

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The lobby's painted sprites, added to a texture library by name:
//   "Sprites/RoomFrame_<Team>"  a room row's frame: a team-coloured rim with a wide stripe
//                               on the left, hollow inside (nine-slice: 40 px left, 24 px
//                               elsewhere)
//   "Sprites/Icon_<Ping|People|Rooms>"  white icons on transparent: signal bars, two people,
//                               a door
// The popups' art (glossy buttons, the title ribbon) is ensured with it.
class LobbyArt {
  public:
    static std::string RoomFrameName(core::TeamEnum team);
    // Registers this art once per library.
    static void Ensure(engine::TextureLibrary& library);
};

}  // namespace gallop::content

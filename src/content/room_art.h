#pragma once

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The rooms' painted sprites, added to a texture library by name:
//   "Sprites/RoomSeat_<Team>"   a seat card: cream inside a team-coloured border (nine-slice:
//                               32 px)
//   "Sprites/Icon_<Plus|Human|Bot>"  white glyphs on transparent (add a seat, its kinds)
//   "Sprites/RoomReady"         the ready mark online: a white tick on a green disc
//   "Sprites/RoomReadyHuman"    offline: a human seat's mark, a person on the green disc
//   "Sprites/RoomReadyBot"      offline: a bot seat's mark, a robot head on the green disc
//   "Sprites/RoomBadgeHost", "Sprites/RoomBadgeGuest"  the role badges: a gold and a sky pill
//                               (nine-slice: 24 px)
//   "Sprites/RoomBtnReady"      the green glossy pill of "ready" and "start" (nine-slice: 30 px)
//   "Sprites/RoomBtnUnready"    the same pill in orange, to take the ready back
//   "Sprites/RoomBtnDisabled"   the green pill at 40 % opacity, when it cannot be pressed
class RoomArt {
  public:
    static void Register(engine::TextureLibrary& library);
};

}  // namespace gallop::content

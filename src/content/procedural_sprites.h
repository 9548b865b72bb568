#pragma once

#include <memory>
#include <string>

#include "core/team_enum.h"
#include "engine/render/texture.h"

namespace gallop::engine {
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::content {

// The 2D sprites, painted from code and added to a texture library by name:
//   "Sprites/TeamColor_<Team>"  a rounded swatch of the team colour
//   "Sprites/HorseHead_<Team>"  the piece's horse head in white on a team-coloured disc
//   "Sprites/DiceFace_<1..6>"   die faces
//   "Sprites/Avatar_<0..7>"     friendly round faces, each with its own colours and look
//   "Sprites/Avatar_Bot"        a round robot, for bots
//   "Sprites/Avatar_Guest"      a plain silhouette, for extra players on one device
//   "Sprites/HudNameFrame_<Team>" the team-coloured pill behind a name (nine-slice: 22 px)
//   "Sprites/Panel"             a filled white rounded panel (nine-slice: 24 px borders)
//   "Sprites/Frame"             a white rounded frame (nine-slice: 24 px borders)
//   "Sprites/Button"            a white pill with a darker lip, tinted by the UI (nine-slice:
//                               30 px borders)
//   "Sprites/Icon_<Sound|SoundOff|Camera|Chat|Pause|Back|Home>"  white icons on transparent
class ProceduralSprites {
  public:
    static constexpr int AVATAR_COUNT = 8;
    static std::string TeamName(core::TeamEnum team);
    static void Register(engine::TextureLibrary& library);
};

}  // namespace gallop::content

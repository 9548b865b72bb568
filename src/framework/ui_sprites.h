#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/team_enum.h"
#include "engine/base/color.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
inline namespace render {
class TextureLibrary;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::framework {

// The shared sprites and colours of the game's UI (settings asset "UISprites"): lists by team
// index (team value - 1: red 0, blue 1, yellow 2, green 3) unless noted. The asset names
// sprites of the app's TextureLibrary and colours as "#RRGGBB" or "#RRGGBBAA".
struct UISprites {
    using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
    static constexpr const char* NAME = "UISprites";
    static constexpr int TEAM_COUNT = 4;

    std::vector<engine::Color> TeamColors;
    std::vector<SpriteRef> HorseHeads;
    std::vector<SpriteRef> PlayerHudNameFrames;
    // By face value - 1.
    std::vector<SpriteRef> DiceResults;
    // By avatar index: 0 bots, 1 extra players on one device, 2 and up the profile's choices.
    std::vector<SpriteRef> Avatars;
    std::vector<engine::Color> BackGlowColors;
    std::vector<engine::Color> BottomGlowColors;
    // The turn banners in the default language (vi) and in English, and the your-turn banner
    // in both.
    std::vector<SpriteRef> TurnBannersVi;
    std::vector<SpriteRef> TurnBannersEn;
    SpriteRef YourTurnBannerVi;
    SpriteRef YourTurnBannerEn;

    // TeamColors[team - 1]; white for a value that is not one of the four teams.
    engine::Color TeamColor(core::TeamEnum team) const;
    // HorseHeads[team - 1]; null for a value that is not one of the four teams.
    SpriteRef TeamHorseHead(core::TeamEnum team) const;

    // Sprites come from the current app's TextureLibrary. An unknown sprite, a malformed
    // colour or a team list that is not four long is an AssetError naming the field.
    static UISprites Read(const engine::AssetReader& reader);
    static UISprites Read(const engine::AssetReader& reader, const engine::TextureLibrary& library);
};

}  // namespace gallop::framework

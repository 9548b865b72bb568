#pragma once

#include <memory>
#include <string>

#include "core/team_enum.h"

namespace gallop::engine::ui {
class Sprite;
}  // namespace gallop::engine::ui

namespace gallop::services::ads {

// The sprites the house creatives are drawn with, from the app's texture library.
class HouseAdWidgets {
  public:
    // The named sprite; null when there is none, which draws a plain fill of the colour.
    static std::shared_ptr<const engine::ui::Sprite> FindSprite(const std::string& name);
    // "Sprites/HorseHead_Red" and so on: the piece's head on its team's disc.
    static std::string HorseHeadSprite(core::TeamEnum team);
};

}  // namespace gallop::services::ads

#pragma once

#include <memory>
#include <vector>

#include "engine/base/color.h"

namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::framework::ui::loading {

// The look of the versus cards (a data asset shared by the three versus screens). Every list
// is indexed by team value - 1 (red 0, blue 1, yellow 2, green 3).
struct VersusUIData {
    using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
    static constexpr const char* NAME = "VersusUIData";

    std::vector<SpriteRef> Characters;
    // The player-type icon of a human on a shared device.
    SpriteRef spritesOfflinePlayer;
    std::vector<engine::Color> BgColor1;
    std::vector<engine::Color> BgColor2;
    std::vector<engine::Color> BottomGlowColor;
    std::vector<engine::Color> FxLightRayColor;
};

}  // namespace gallop::framework::ui::loading

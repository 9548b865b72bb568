#pragma once

#include "core/team_enum.h"
#include "engine/base/color.h"

namespace gallop::services::ads {

// The colours of the house creatives: the board's team colours and neutrals (the content
// layer's TeamPalette, which sits above the services and cannot be reached from here).
class HouseAdPalette {
  public:
    static constexpr engine::Color CREAM{0.985f, 0.958f, 0.895f, 1.0f};
    static constexpr engine::Color WOOD{0.50f, 0.31f, 0.19f, 1.0f};
    static constexpr engine::Color INK{0.20f, 0.18f, 0.22f, 1.0f};
    static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    // Behind a full-screen card.
    static constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.62f};
    // The badge and the close disc.
    static constexpr engine::Color BADGE{0.12f, 0.14f, 0.2f, 0.72f};

    static constexpr engine::Color Main(core::TeamEnum team) {
        switch (team) {
            case core::TeamEnum::RED:
                return {0.91f, 0.23f, 0.22f, 1.0f};
            case core::TeamEnum::BLUE:
                return {0.17f, 0.48f, 0.88f, 1.0f};
            case core::TeamEnum::YELLOW:
                return {0.99f, 0.77f, 0.13f, 1.0f};
            case core::TeamEnum::GREEN:
                return {0.20f, 0.69f, 0.34f, 1.0f};
            case core::TeamEnum::UNKNOWN:
                break;
        }
        return {0.6f, 0.6f, 0.6f, 1.0f};
    }
    // Text on the team colour: near-black on yellow, white on the others.
    static constexpr engine::Color OnMain(core::TeamEnum team) {
        return team == core::TeamEnum::YELLOW ? INK : WHITE;
    }
};

}  // namespace gallop::services::ads

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/team_enum.h"
#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {
class Font;
}

namespace gallop::content {

// The banners that announce a turn, painted from code in every language of the game and added
// to the app's texture library:
//   "Sprites/TurnBanner_<Team>_<vi|en>"  a ribbon in the team's colour, "<Team>'s turn"
//   "Sprites/YourTurnBanner_<vi|en>"     a violet ribbon (no team's colour), "Your turn"
// The words are the terms "banner_turn_<team>" and "banner_your_turn" of the terms table, so a
// translator changes them there. The sprite's pixel size is its size on the phone layout.
class TurnBanners {
  public:
    static constexpr std::array<const char*, 2> LANGUAGES = {"vi", "en"};
    static constexpr float HEIGHT = 168.0f;
    static constexpr float MIN_WIDTH = 560.0f;
    // Within the phone layout's 1080 units; longer words get a smaller size instead.
    static constexpr float MAX_WIDTH = 1000.0f;
    static constexpr float TEXT_SIZE = 76.0f;

    static std::string TeamBannerName(core::TeamEnum team, std::string_view language);
    static std::string YourTurnBannerName(std::string_view language);
    static std::string TeamTerm(core::TeamEnum team);
    static constexpr const char* YOUR_TURN_TERM = "banner_your_turn";

    // A ribbon of the colours around the text; without a font only the ribbon is painted.
    static std::shared_ptr<engine::Texture> Paint(std::string_view text, engine::ui::Font* font,
                                                  const engine::Color& main,
                                                  const engine::Color& dark);
    // Paints all ten banners with the app's bold UI font and terms table.
    static void Register(engine::App& app);
};

}  // namespace gallop::content

#pragma once

#include <memory>
#include <string>

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::content {

// The start-up art, painted from code into the app's texture library (once per app, with the
// shared sprites it builds on):
//   "Sprites/Logo"        Gallop's emblem: four team-coloured yards around a cream disc with
//                         the horse head, in a wood frame
//   "Sprites/SkyGradient" the soft sky behind the splash and the menus, top to bottom
//   "Sprites/BarFill"     the preload bar's fill: a glossy sky-blue band, stretched
class SplashArt {
  public:
    static constexpr const char* LOGO = "Sprites/Logo";
    static constexpr const char* SKY = "Sprites/SkyGradient";
    static constexpr const char* BAR_FILL = "Sprites/BarFill";

    static void Register(engine::App& app);
    // A sprite of the current app's texture library, this art registered first.
    static std::shared_ptr<const engine::ui::Sprite> Sprite(const std::string& name);
};

}  // namespace gallop::content

#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::content {

// The painted pieces of the loading screens, added to the app's TextureLibrary once:
//   "Sprites/VerticalFade"  white at the top fading to clear at the bottom (a gradient's
//                           second colour over its first)
//   "Sprites/LightRay"      a soft white wedge, narrow at the bottom, for the rays behind a
//                           versus card's character
//   "Sprites/Glow"          a round white glow, clear at its rim
class LoadingArt {
  public:
    static constexpr const char* VERTICAL_FADE = "Sprites/VerticalFade";
    static constexpr const char* LIGHT_RAY = "Sprites/LightRay";
    static constexpr const char* GLOW = "Sprites/Glow";

    // Also the content's shared sprites, which the screens use beside these.
    static void Register(engine::App& app);
};

}  // namespace gallop::content

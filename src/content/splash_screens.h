#pragma once

#include <functional>
#include <string>

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::framework::splash {
class AppPreloadBehavior;
}

namespace gallop::content {

// The start-up screens: the logo reveal (template "Splash/LogoReveal", made under the splash
// canvas) and the preload screen, a canvas of its own ("PreloadScreen") that is kept across the
// load of the next scene and destroys itself after its fade-out. Both sit on the sky of the
// splash canvas and are laid out for portrait and landscape alike: a centred column.
class SplashScreens {
  public:
    static constexpr const char* LOGO_TEMPLATE = "Splash/LogoReveal";
    static constexpr const char* SPLASH_CANVAS = "SplashCanvas";
    static constexpr const char* PRELOAD_SCREEN = "PreloadScreen";
    // Both orientations see the same units: 1080 x 1920 upright, 1920 x 1080 on its side.
    static constexpr float MATCH = 0.5f;

    static void BuildLogo(engine::SceneObject& root);
    // The splash canvas with the app's event system (it goes with the boot scene).
    static engine::SceneObject& CreateSplashCanvas();
    // The preload screen loading nextScene; its bar stays hidden at first while
    // isConsentUndetermined says the consent question is open.
    static framework::splash::AppPreloadBehavior& CreatePreloadScreen(
        const std::string& nextScene, std::function<bool()> isConsentUndetermined);
};

}  // namespace gallop::content

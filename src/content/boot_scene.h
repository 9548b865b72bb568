#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "content/showcase_scene.h"
#include "match/player_type_enum.h"
#include "rooms/server_address.h"

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::content {

// "BootScene": the first scene of every run. It starts the app-wide services for the whole
// run (crash reports, the common service that counts the launch, the stored sound switch) and
// hands over to the scene the run opens; for the game scene it seats the match and opens it
// through the local room and the versus screen, as a room does. With the splash it opens that scene
// through the start-up sequence instead: the logo, the tracking-consent step where the platform
// asks for one, and the preload screen, which loads the scene in the background and stays into it.
// `gallop` with no flags boots with the splash into the menu scene.
//
// Objects: "AppManager" (AppManagerInvoker), "SoundStateManager" (kept across loads),
// "MatchLauncher" (for the game scene; gone once it has opened it); then either
// "SceneLoader", or the splash: "SplashCanvas" (the sky, the logo, the event system),
// "PreloadScreen" (AppPreloadBehavior, kept across the load), "SplashManager" and
// "AppTracking" (IosAppTrackingBehavior). The logo's end starts the consent step, whose end
// starts the preload.
class BootScene {
  public:
    static constexpr const char* NAME = "BootScene";
    // The shared state the builder reads what to open from.
    static constexpr const char* SETTINGS = "BootSettings";
    // The scenes a run can open.
    static constexpr std::array<const char*, 3> FIRST_SCENES = {
        GameScene::NAME, ShowcaseScene::NAME, MenuScene::NAME};

    struct Settings {
        std::string firstScene = GameScene::NAME;
        // The game scene's seats in team order (see match::MatchLauncher::ParseSeats).
        std::vector<match::PlayerTypeEnum> seats = {
            match::PlayerTypeEnum::LOCAL_PLAYER, match::PlayerTypeEnum::BOT,
            match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT};
        // False for `--no-ads`: no ad is requested or shown, and every "when the ad closes" goes on
        // at once.
        bool adsEnabled = true;
        // Through the splash: then the first scene may be any registered scene but this one.
        bool splash = false;
        // `--server`: the room service for this run, over the menu setting.
        std::optional<rooms::ServerAddress> server{};
    };
    // Loads the boot scene in the app with these settings (between frames: at once). False,
    // and nothing loaded, when the first scene is not one of FIRST_SCENES (with the splash:
    // not a registered scene, or the boot scene itself).
    static bool Boot(engine::App& app, Settings settings);
    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();

  private:
    static void BuildSplash(const std::string& nextScene);
};

}  // namespace gallop::content

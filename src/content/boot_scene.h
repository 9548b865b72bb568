#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "content/showcase_scene.h"
#include "match/player_type_enum.h"

namespace gallop::engine {
inline namespace app { class App; }
}

namespace gallop::content {

// "BootScene": the first scene of every run. It starts the app-wide services for the whole
// run (crash reports, the common service that counts the launch, the stored sound switch) and
// hands over to the scene the run opens; for the game scene it also seats the match and starts
// it, as the menus and the in-game UI will. A start-up sequence (splash, menus) replaces what
// this scene builds, not the program's main.
//
// Objects: "AppManager" (AppManagerInvoker), "SoundStateManager" (kept across loads),
// "MatchStarter" (for the game scene; kept until the match has started) and "SceneLoader".
class BootScene {
  public:
    static constexpr const char* NAME = "BootScene";
    // The shared state the builder reads what to open from.
    static constexpr const char* SETTINGS = "BootSettings";
    // The scenes a run can open.
    static constexpr std::array<const char*, 3> FIRST_SCENES = {GameScene::NAME,
                                                                ShowcaseScene::NAME,
                                                                MenuScene::NAME};

    struct Settings {
        std::string firstScene = GameScene::NAME;
        // The game scene's seats in team order (see match::MatchStarter::ParseSeats).
        std::vector<match::PlayerTypeEnum> seats = {
            match::PlayerTypeEnum::LOCAL_PLAYER, match::PlayerTypeEnum::BOT,
            match::PlayerTypeEnum::BOT, match::PlayerTypeEnum::BOT};
    };
    // Loads the boot scene in the app with these settings (between frames: at once). False,
    // and nothing loaded, when the first scene is not one of FIRST_SCENES.
    static bool Boot(engine::App& app, Settings settings);
    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
};

}  // namespace gallop::content

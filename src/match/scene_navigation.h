#pragma once

#include <span>
#include <string>
#include <string_view>

#include "match/game_mode_enum.h"
#include "match/player_data.h"

namespace gallop::framework::ui::loading {
class BaseProgressScreen;
}

namespace gallop::match {

// The two scene changes of the app, each behind a loading screen that covers the load: into a
// match through the versus screen of its seats, and back to the menu through a plain loading
// screen. The menu calls LoadGameScene when a room starts a match; the in-game UI calls
// LoadMenuSceneFromGame when the player leaves one.
class SceneNavigation {
  public:
    static constexpr std::string_view LOG_TAG = "SceneNavigation";
    static constexpr const char* MenuScene = "MenuScene";
    static constexpr const char* GameScene = "GameScene";
    static constexpr const char* ScreenLoadingReturnToMenu = "Screen_Loading_ReturnToMenu";
    // With {0} the number of players (2, 3 or 4).
    static constexpr const char* ScreenVersusFormat = "Screen_Versus_{0}P";
    // The return screen leaves quickly: the menu is ready to be used under it.
    static constexpr float RETURN_FADE_OUT = 0.1f;

    static std::string VersusScreenName(int players);

    // Shows the versus screen of the joined seats (seat order) and, about half-way, loads the
    // game scene through the room client: the room's master loads it for the whole room, and
    // a device that is not the master shows the screen and waits for the master's load.
    // Offline the device is the master of its own local room. Returns the screen, or none when
    // there is no versus screen for that many players (the scene is then loaded at once).
    static framework::ui::loading::BaseProgressScreen* LoadGameScene(
        std::span<const PlayerData> players, GameModeEnum gameMode);
    // Shows the return-to-menu screen and, in its lower third, loads the menu scene here (not
    // through the room client). The menu queues the rest of the milestones.
    static framework::ui::loading::BaseProgressScreen* LoadMenuSceneFromGame();
};

}  // namespace gallop::match

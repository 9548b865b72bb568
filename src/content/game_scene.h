#pragma once

namespace gallop::content {

// "GameScene": where a match is played. The board with its pieces, turn marker, move
// highlights, effects and sounds; the two dice on the ground collider; the camera rig; and the
// game manager with its networked view, wired to all of them. The match comes from the shared
// "AppData" and "GameState"; the loop starts when the in-game UI reports ready.
//
// Objects: "Board" (BoardBehavior, with the model, the ground and the two running-sound
// sources), "TurnMarker", "Pieces", "Highlights", "Effects", "Dice" / "Dice_1", "Dice_2",
// "CameraRig" / "MainCamera" and "GameManager"; then the game screen over it (GameScreen), whose
// controller starts the match once the screen is ready.
class GameScene {
  public:
    static constexpr const char* NAME = "GameScene";
    // The game manager's networked view: the same on every device of a room.
    static constexpr int GAME_MANAGER_VIEW_ID = 1001;
    static constexpr const char* APP_DATA = "AppData";
    static constexpr const char* GAME_STATE = "GameState";
    // The shared state the builder reads its options from.
    static constexpr const char* SETTINGS = "GameSceneSettings";

    struct Settings {
        // Off: the board, the dice and the loop alone, for whoever stands in for the screen
        // and starts the loop itself (the loop's own tests, the board-only benchmark).
        bool gameScreen = true;
    };

    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
};

}  // namespace gallop::content

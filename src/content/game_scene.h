#pragma once

namespace gallop::content {

// "GameScene": where a match is played. The board with its pieces, turn marker, move
// highlights, effects and sounds; the two dice on the ground collider; the camera rig; and the
// game manager with its networked view, wired to all of them. The match comes from the shared
// "AppData" and "GameState"; the loop starts when the in-game UI reports ready.
//
// Objects: "Board" (BoardBehavior, with the model, the ground and the two running-sound
// sources), "TurnMarker", "Pieces", "Highlights", "Effects", "Dice" / "Dice_1", "Dice_2",
// "CameraRig" / "MainCamera" and "GameManager".
class GameScene {
  public:
    static constexpr const char* NAME = "GameScene";
    // The game manager's networked view: the same on every device of a room.
    static constexpr int GAME_MANAGER_VIEW_ID = 1001;
    static constexpr const char* APP_DATA = "AppData";
    static constexpr const char* GAME_STATE = "GameState";

    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
};

}  // namespace gallop::content

#pragma once

namespace gallop::content {

// "MenuScene": where a player lands after a match, until the menus exist. It offers one
// button, "Play again", which starts a new match with the same seats through the scene
// navigation (the versus screen, then the game scene). A loading screen that brought the
// player here is finished by the scene's controller.
//
// Objects: "MenuCanvas" (MenuSceneController) with "Background" and "Safe" / "Title", "Hint"
// and "BtnPlayAgain".
class MenuScene {
  public:
    static constexpr const char* NAME = "MenuScene";
    static constexpr const char* CANVAS = "MenuCanvas";
    static constexpr const char* PLAY_AGAIN = "MenuCanvas/Safe/BtnPlayAgain";

    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
};

}  // namespace gallop::content

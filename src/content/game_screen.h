#pragma once

#include <memory>

namespace gallop::board {
class BoardBehavior;
class CameraManager;
class DiceSimulated;
struct TarnAudioData;
}  // namespace gallop::board
namespace gallop::game_ui {
class GameUIManager;
}
namespace gallop::match {
class AppData;
class GameState;
}  // namespace gallop::match

namespace gallop::content {

// The game screen over the board: the canvas "CanvasMainUI" holding, in drawing order, the
// cards and pointers ("Hud", GameHud's layer), the damage flash, the side buttons in the safe
// area ("SafeArea/ButtonsSafeArea/ButtonsLeft/BtnPause" and ".../ButtonsRight/BtnCamera",
// ".../ButtonsRight/BtnChat"), the clock ("SafeArea/ClockPanel"), the finish dim ("ScreenDim")
// and the popups' parent ("DynamicPopupParent"); and "GameUIManager", wired to all of them and
// to the board, with the music and jingle sources "AudioMusic" and "AudioJingle". The buttons
// and the clock keep to the screen's top corners and edge, clear of the board in every shape.
class GameScreen {
  public:
    static constexpr const char* CANVAS = "CanvasMainUI";
    static constexpr const char* MANAGER = "GameUIManager";
    static constexpr float BUTTON_SIZE = 132.0f;
    static constexpr float BUTTON_SPACING = 20.0f;
    // Wider than the buttons: a column slides out by 1.5 of its width less the right margin,
    // which clears the screen's edge only from 160 units on.
    static constexpr float COLUMN_WIDTH = 168.0f;
    static constexpr float CLOCK_WIDTH = 460.0f;
    static constexpr float CLOCK_HEIGHT = 120.0f;

    struct Board {
        match::AppData* AppData = nullptr;
        match::GameState* GameState = nullptr;
        std::shared_ptr<const board::TarnAudioData> AudioData;
        board::CameraManager* CameraManager = nullptr;
        board::BoardBehavior* BoardBehavior = nullptr;
        board::DiceSimulated* Dice1 = nullptr;
        board::DiceSimulated* Dice2 = nullptr;
    };
    static game_ui::GameUIManager& Build(const Board& board);
};

}  // namespace gallop::content

#pragma once

#include <memory>

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::framework::ui::loading {
struct VersusUIData;
}

namespace gallop::content {

// The templates of the loading screens: the versus screens "Screen_Versus_2P", "_3P" and
// "_4P" (a card per seat: the team's horse on its colours, the seat's avatar and name, and its
// wins or its player type) and "Screen_Loading_ReturnToMenu" (a bar with its percentage).
// Each is its own overlay canvas above every scene's UI, fades in over the screen it covers,
// survives the scene load, and destroys itself after its fade-out. What a person reads sits
// inside the safe area; the backgrounds fill the screen.
//
// Parts: "Background", "Safe/Title", "Safe/Cards/Player_<n>" (1-based seat order) with
// "Bg1", "Bg2", "FxLightRays", "BottomGlow", "Character", "Character/Avatar", "NamePlate/TxtName",
// "WinNumberObj/Txt_WinNumber", "IconPlayerType"; "Safe/Tip". The return screen: "Background",
// "Safe/Title", "Safe/Bar" (a slider) with "Safe/Bar/Percent", and "Safe/Tip".
class LoadingScreens {
  public:
    static constexpr int SORTING_ORDER = 500;
    static constexpr float FADE_IN = 0.25f;
    static constexpr float FADE_OUT = 0.35f;
    // One turn of a card's light rays.
    static constexpr float RAY_TURN_SECONDS = 24.0f;

    static void BuildVersus(engine::SceneObject& root, int players);
    static void BuildReturnToMenu(engine::SceneObject& root);
    // The versus cards' look, from the shared UI sprites and the team palette.
    static std::shared_ptr<const framework::ui::loading::VersusUIData> VersusData();
};

}  // namespace gallop::content

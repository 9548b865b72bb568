#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// "UI/Popups/PopupGamePause": a dimmed screen and a cream panel under a blue title bar, with
// the round line and the three choices stacked (resume in green, restart in blue, quit in
// red). Hiding the restart button closes the gap. Parts: "Dim", "Content",
// "Content/Title", "Content/Info", "Content/Buttons/<Resume|Restart|Quit>".
class PausePopupTemplate {
  public:
    static constexpr const char* TEMPLATE = "UI/Popups/PopupGamePause";
    static void Build(engine::SceneObject& root);
};

}  // namespace gallop::content

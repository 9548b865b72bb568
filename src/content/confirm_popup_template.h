#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// "UI/Popups/PopupConfirmGame": the game screen's yes/no question (restart, quit) on a dimmed
// screen: a cream panel under the warning title, the message, and the two answers side by side,
// the positive one in red. Parts: "Dim", "Content", "Content/Title", "Content/Message",
// "Content/Buttons/<Yes|No>".
class ConfirmPopupTemplate {
  public:
    static constexpr const char* TEMPLATE = "UI/Popups/PopupConfirmGame";
    static void Build(engine::SceneObject& root);
};

}  // namespace gallop::content

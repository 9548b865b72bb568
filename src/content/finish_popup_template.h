#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// "UI/Popups/PopupFinish": under a title bar (blue, gold on a victory) the match time and up
// to four ranking rows, each with its place, the team's border and horse head, the name, and
// a gold frame and "You" tag on a local player's row; below the panel the pulsing
// tap-to-continue prompt; confetti behind the panel; the jingle and applause sources. It
// takes every press, so nothing behind it is pressed while it is up. Parts: "Stack/Content",
// "Stack/Content/Title", "Stack/Content/Time/Value", "Stack/Content/Ranks/Rank<1..4>",
// "Stack/Continue/Text", "Confetti", "Music", "Applause".
class FinishPopupTemplate {
  public:
    static constexpr const char* TEMPLATE = "UI/Popups/PopupFinish";
    static constexpr int ROWS = 4;
    static void Build(engine::SceneObject& root);
};

}  // namespace gallop::content

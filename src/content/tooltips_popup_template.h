#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// "UI/Popups/PopupTooltips": the first-play tips on a dimmed screen. A panel titled "how to
// play" holds five pages (throwing, leaving the yard, moving, kicking, winning), each a small
// picture made of the game's own dice and horse sprites above one sentence; dots under the
// pages and a hint to swipe for more and tap to start. Parts: "Content/Pages" (the pager),
// "Content/Pages/Strip/Page<1..5>/Text", "Content/Dots/Dot<1..5>", "Content/Hint".
class TooltipsPopupTemplate {
  public:
    static constexpr const char* TEMPLATE = "UI/Popups/PopupTooltips";
    static constexpr int PAGES = 5;
    static void Build(engine::SceneObject& root);
};

}  // namespace gallop::content

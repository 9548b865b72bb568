#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// "UI/Popups/PopupNotificationGame": a short notice in a dark rounded box low on the screen,
// transparent until its animation fades it in, never in the way of a tap. Part:
// "Message".
class NotificationPopupTemplate {
  public:
    static constexpr const char* TEMPLATE = "UI/Popups/PopupNotificationGame";
    static void Build(engine::SceneObject& root);
};

}  // namespace gallop::content

#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::rooms {

// The rooms' run-time templates, built with the widget kit:
//   PopupNotification  a short notice: a dark pill across the canvas's lower middle with the
//                      text Message; transparent until the caller's animation shows it, and
//                      never in the way of a finger.
class RoomTemplates {
  public:
    static constexpr const char* NOTIFICATION = "UI/Popups/PopupNotification";

    static void BuildNotification(engine::SceneObject& root);
};

}  // namespace gallop::rooms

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
//   PopupGameStart     the start countdown of an online room: a dimmed screen that takes
//                      every tap, a card with the title Card/Title and the seconds left
//                      Card/Seconds; InitSeconds of its counter is COUNTDOWN_SECONDS.
class RoomTemplates {
  public:
    static constexpr const char* NOTIFICATION = "UI/Popups/PopupNotification";
    static constexpr const char* GAME_START = "UI/Popups/PopupGameStart";
    static constexpr int COUNTDOWN_SECONDS = 3;

    static void BuildNotification(engine::SceneObject& root);
    static void BuildGameStart(engine::SceneObject& root);
};

}  // namespace gallop::rooms

#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::rooms {

class Lobby;

// The lobby's full-screen panel and its templates, built with the widget kit from the app's
// painted sprites (the content's art) and the "RoomItemSprites" asset.
//
// Parts, below the parent given to Build:
//   Lobby                    UIPanel (hidden at start), its fader, the Lobby, its layout; the
//                            rectangle is kept inside the safe area
//   Lobby/BtnBack            leaves the lobby (disconnects)
//   Lobby/Title/Text
//   Lobby/Stats/<Ping|Online|InRooms>/<Icon|Caption|Value>
//   Lobby/Stats/Host/Lines/<Caption|Value>  while this game hosts: the addresses to give
//   Lobby/Rooms/List         the scroll list; its rows are Lobby/Rooms/List/Content/<room name>
//                            with Avatar, TitleBox/Title, Players (and Frame)
//   Lobby/Rooms/Empty        the hint shown while no room is listed
//   Lobby/BtnQuickJoin, Lobby/BtnCreate, Lobby/BtnJoinCode, Lobby/BtnCreatePrivate
// The kicked notice (NOTIFICATION_TEMPLATE) is a PopupNotification with Box/Message. The code
// popup (JOIN_CODE_TEMPLATE, a PopupJoinCode on the canvas) has Content/Body/Title,
// Content/Body/Hint, Content/Body/CodeField, Content/Body/Message,
// Content/Body/Buttons/BtnJoin and Content/BtnClose.
struct LobbyPanel {
    static constexpr const char* NAME = "Lobby";
    static constexpr const char* ROOM_ITEM_TEMPLATE = "UI/Lobby/RoomItem";
    static constexpr const char* NOTIFICATION_TEMPLATE = "UI/Lobby/PopupNotification";
    static constexpr const char* JOIN_CODE_TEMPLATE = "UI/Lobby/PopupJoinCode";
    static constexpr const char* SOUND_KICKED = "Sounds/Kicked";
    static constexpr float ROW_HEIGHT = 144.0f;

    // Builds the lobby's full-screen panel under `parent` (an object on the menu canvas):
    // an object named NAME carrying a framework::ui::UIPanel (hidden at start) and the
    // Lobby component: title, the three statistics, the scroll list of rooms, Create,
    // Quick Join and Back, laid out for portrait and landscape in the safe area.
    static Lobby& Build(engine::SceneObject& parent);

    // The template builders (LobbyManifest registers them).
    static void BuildRoomItem(engine::SceneObject& root);
    static void BuildNotification(engine::SceneObject& root);
    static void BuildJoinCode(engine::SceneObject& root);
};

}  // namespace gallop::rooms

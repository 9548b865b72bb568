#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::rooms {

class RoomOnline;

// The online room's full-screen panel on the menu canvas, with the offline room's seats and
// ready button. The room takes the session's AppData, the MenuState and the room client from
// the app's shared state, its sounds from "RoomSoundData", its notice and countdown from
// RoomsRoomManifest's templates and the chat phrases from "ChatData". The chat wheel's, the
// bubble's and the confirmation's templates belong to the layer that registers them: the
// caller sets RoomOnline::chatWheelTemplate, confirmTemplate and ChatSpawner->bubbleTemplate.
//
// Parts, below `parent`:
//   RoomOnline                   the panel (UIPanel, hidden at start) and the room
//   RoomOnline/BtnBack           leave the room (asks first)
//   RoomOnline/Title             the room's title
//   RoomOnline/Ping              the round trip to the service
//   RoomOnline/Code              a private room's code (Code/Caption, Code/Value), shown
//                                only there
//   RoomOnline/Slots/Slot<i>     seat i, as in the offline room
//   RoomOnline/BtnReady          ready / start (its label BtnReady/Label)
//   RoomOnline/BtnChat           the quick-chat wheel
//   RoomOnline/ChatBubbles       where the bubbles show (ChatSpawner)
struct RoomOnlinePanel {
    static constexpr const char* NAME = "RoomOnline";

    static RoomOnline& Build(engine::SceneObject& parent);
};

}  // namespace gallop::rooms

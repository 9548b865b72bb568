#pragma once

#include <string>

#include "engine/ui/widget_def.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::rooms {

class RoomOffline;

// The offline room's full-screen panel on the menu canvas, built with the widget kit from the
// painted sprites of the app's TextureLibrary. The room takes the session's AppData, the
// MenuState and the room client from the app's shared state, its sounds from the settings
// asset "RoomSoundData", its notice from RoomsRoomManifest's template and the seat-type
// chooser from the menu's.
//
// Parts, below `parent` (everything a person reads or taps lies inside the safe area; the
// backdrop reaches the screen's edges):
//   RoomOffline                      the panel (UIPanel, hidden at start) and the room
//   RoomOffline/Backdrop             the sky behind the room
//   RoomOffline/Title                the room's title
//   RoomOffline/BtnBack              back to the offline modes
//   RoomOffline/BtnHome              to the home panel
//   RoomOffline/Slots                the four seats: a row on a wide screen, two by two on a
//                                    tall one
//   RoomOffline/Slots/Slot<i>        seat i (team i + 1), with the faces:
//     .../Active                     a taken seat: Head (the team's horse), Ready (the ready
//                                    mark), Name (its pill, the text Name/Text), Badge (the
//                                    role badge, its text Badge/Label; online only), Focus
//                                    (the frame of this device's own seat; online only),
//                                    BtnRemove
//     .../Inactive                   an empty seat: Head (faded), Offline/BtnAdd (opens the
//                                    seat-type chooser), Online/Label (the seat is free)
//   RoomOffline/BtnReady             the ready / start button (its label BtnReady/Label)
struct RoomOfflinePanel {
    static constexpr const char* NAME = "RoomOffline";
    // The session asset's name among the app's shared state (the game scene reads the same).
    static constexpr const char* APP_DATA = "AppData";

    // Builds the offline room's full-screen panel under `parent` (a RectTransform's object
    // on the menu canvas): an object named NAME carrying a framework::ui::UIPanel (hidden
    // at start) and the RoomOffline component, with the title, the four seats, the ready
    // button, Back and Home, laid out for portrait and landscape in the safe area.
    static RoomOffline& Build(engine::SceneObject& parent);

    // The parts the online room's panel shares: the four seats (Slots, with its
    // SlotsManager), the ready / start button (BtnReady, with its ButtonReady) and a round
    // button in a top corner.
    static engine::ui::WidgetDef Seats();
    static engine::ui::WidgetDef ReadyButton();
    static engine::ui::WidgetDef CornerButton(std::string name, bool left, const std::string& icon);
};

}  // namespace gallop::rooms

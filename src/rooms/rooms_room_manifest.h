#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::rooms {

// What the rooms' screens provide to an app: the notice's template (RoomTemplates) and the
// rooms' sounds ("RoomSoundData", whose clips come from the content's clip library, so load
// it after the content registered its sounds).
class RoomsRoomManifest {
  public:
    static constexpr const char* NAME = "rooms_room";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::rooms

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

// What the lobby provides to an app: the room row and kicked-notice templates and the
// "RoomItemSprites" asset (which reads painted sprites: load it after the content painted
// them). Registered once per app, with the other layers' manifests.
class LobbyManifest {
  public:
    static constexpr const char* NAME = "lobby";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::rooms

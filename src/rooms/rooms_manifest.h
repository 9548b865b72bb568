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

// Everything the rooms' client helpers provide to an app: the "ServerSettings" settings asset
// (where ConnectUsingSettings connects). Registered once per app, with the other layers'
// manifests.
class RoomsManifest {
  public:
    static constexpr const char* NAME = "rooms";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::rooms

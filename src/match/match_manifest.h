#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::match {

// Everything the match records provide to an app: the "SaveGameData" settings asset (the board
// a fresh match starts from). Registered once per app, with the other layers' manifests.
class MatchManifest {
  public:
    static constexpr const char* NAME = "match";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::match

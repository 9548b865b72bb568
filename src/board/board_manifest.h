#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::board {

// Everything the board presentation provides to an app: the "PieceResources" (hops) and
// "TarnAudioData" (sounds) settings assets. The board's models and props are content's
// templates. Registered once per app, with the other layers' manifests.
class BoardManifest {
  public:
    static constexpr const char* NAME = "board";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::board

#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::content {

// Everything this folder provides to an app, listed in one place: the board's props and
// effects, the pieces, the dice, the finished label and the game screen's pause, finish and
// tooltips popups as templates; the "Showcase" and "GameScene" scenes; and the synthesised sounds
// ("Sounds/<name>") in the app's AudioClipLibrary. Registered once per app, with the other layers'
// manifests (GameManifests).
class ContentManifest {
  public:
    static constexpr const char* NAME = "content";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::content

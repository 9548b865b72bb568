#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::content {

// The painted sprites and the names of the music loops this folder provides (its templates,
// scenes and sounds are registered by ContentManifest).
class ContentLibrary {
  public:
    // The two music loops, in the app's AudioClipLibrary.
    static constexpr const char* MENU_MUSIC = "Sounds/MenuMusic";
    static constexpr const char* MATCH_MUSIC = "Sounds/MatchMusic";

    // Paints the sprites and the turn banners into the app's TextureLibrary, once per app.
    static void RegisterSprites(engine::App& app);
};

}  // namespace gallop::content

#pragma once

namespace gallop::engine {
class App;
}

namespace gallop::content {

// Registers every scene and template this folder provides with an app.
class ContentLibrary {
  public:
    // The two music loops, in the app's AudioClipLibrary.
    static constexpr const char* MENU_MUSIC = "Sounds/MenuMusic";
    static constexpr const char* MATCH_MUSIC = "Sounds/MatchMusic";

    static void Register(engine::App& app);
    // Paints the sprites and the turn banners into the app's TextureLibrary, once per app.
    static void RegisterSprites(engine::App& app);
};

}  // namespace gallop::content

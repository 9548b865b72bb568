#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::menu {

// What the menus provide to an app: the profile's popup templates (MenuPopupTemplates).
// They read the painted sprites and the UISprites asset when instantiated, so an app paints
// its sprites before opening them.
class MenuManifest {
  public:
    static constexpr const char* NAME = "menu";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::menu

#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::content {

// "MenuScene": the menus. One canvas, "MainCanvas" (tagged so, for the popups that open on
// it), holds the sky, the five panels of the menu controller in MenuEnum order, each fading
// (a UIPanel), and the controller itself (menu::MenuManager, with the music on "Music"). The
// menu first shows only the home panel; a loading screen that brought the player here is
// finished first.
//
// Parts, below the canvas (paths for tests):
//   Home/Safe/TopBar/BtnProfile (/Avatar/Image, /Name), Home/Safe/TopBar/BtnRules,
//   Home/Safe/TopBar/BtnServer (the server setting),
//   Home/Safe/Main/Logo, Home/Safe/Main/Title, Home/Safe/Main/BtnPlayOffline,
//   Home/Safe/Main/BtnPlayOnline (each /Icon/Glyph, /Label, /Caption),
//   Home/Safe/Main/BtnHost (/Glyph, /Label: host on this computer),
//   Home/Safe/BottomBar/BtnRate, Home/Safe/BottomBar/BtnMoreGames;
//   OfflineModes/Safe/BtnBack, OfflineModes/Safe/Title, OfflineModes/Safe/Modes/BtnNewGame,
//   OfflineModes/Safe/Modes/BtnLoadGame (each /Icon/Glyph, /Label, /Caption);
//   Lobby, RoomOffline, RoomOnline: the rooms' panels.
class MenuScene {
  public:
    static constexpr const char* NAME = "MenuScene";
    static constexpr const char* CANVAS = "MainCanvas";
    static constexpr const char* HOME = "MainCanvas/Home";
    static constexpr const char* PROFILE_BUTTON = "MainCanvas/Home/Safe/TopBar/BtnProfile";
    static constexpr const char* PROFILE_NAME = "MainCanvas/Home/Safe/TopBar/BtnProfile/Name";
    static constexpr const char* RULES_BUTTON = "MainCanvas/Home/Safe/TopBar/BtnRules";
    static constexpr const char* PLAY_OFFLINE = "MainCanvas/Home/Safe/Main/BtnPlayOffline";
    static constexpr const char* PLAY_ONLINE = "MainCanvas/Home/Safe/Main/BtnPlayOnline";
    static constexpr const char* HOST = "MainCanvas/Home/Safe/Main/BtnHost";
    static constexpr const char* SERVER_SETTINGS = "MainCanvas/Home/Safe/TopBar/BtnServer";
    static constexpr const char* RATE = "MainCanvas/Home/Safe/BottomBar/BtnRate";
    static constexpr const char* MORE_GAMES = "MainCanvas/Home/Safe/BottomBar/BtnMoreGames";
    static constexpr const char* OFFLINE_MODES = "MainCanvas/OfflineModes";
    static constexpr const char* OFFLINE_BACK = "MainCanvas/OfflineModes/Safe/BtnBack";
    static constexpr const char* NEW_GAME = "MainCanvas/OfflineModes/Safe/Modes/BtnNewGame";
    static constexpr const char* LOAD_GAME = "MainCanvas/OfflineModes/Safe/Modes/BtnLoadGame";
    // How long a panel takes to fade in or out.
    static constexpr float PANEL_FADE = 0.2f;

    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
    // Paints the sprites the menus use into the app's texture library, once per app (the
    // boot scene has painted most of them by the time the menu loads).
    static void PaintArt(engine::App& app);
};

}  // namespace gallop::content

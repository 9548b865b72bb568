#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "match/rejoin_ticket.h"
#include "menu/i_menu_manager_action.h"
#include "menu/match_rejoin.h"
#include "menu/menu_enum.h"
#include "menu/menu_state.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
}  // namespace gallop::engine
namespace gallop::framework::ui {
class ShowHideCanvasGroup;
class UIPanel;
}  // namespace gallop::framework::ui
namespace gallop::match {
class AppData;
}
namespace gallop::rooms {
class Lobby;
class RoomOffline;
class RoomOnline;
}  // namespace gallop::rooms

namespace gallop::menu {

class MenuHome;
class MenuOfflineModes;
class PopupProgress;

// The menu scene's controller: one panel shown at a time (the others fade out), the music, the
// menu's banner (visible only over the rooms) and its interstitial before an offline match, and
// the ways into a match. The panels and rooms reach it only as IMenuManagerAction through
// MenuState, where it registers itself as it is created.
//
// Its settings are wired by the scene before creation; the panels are ShowHideCanvasGroup's,
// indexed by MenuEnum.
//
// Going online, the connect popup may be cancelled at any moment: a cancel while the work is
// under way (isConnecting) is only noted and carried out at the next step of the connection;
// after a connection error it closes the popup at once. Once the lobby is shown, a dropped
// connection takes the player home with a notice rather than leaving a lobby that can do
// nothing (its Back acts only while connected).
class MenuManager : public engine::Component, public IMenuManagerAction {
  public:
    static constexpr std::string_view LOG_TAG = "MenuManager";
    // Every panel change the app makes fades over this delay.
    static constexpr float MENU_DELAY = 0.16f;
    // The banner shows this long after a room's panel has faded in.
    static constexpr float BANNER_SHOW_DELAY = 0.3f;
    static constexpr float MUSIC_FADE_OUT = 0.3f;
    // Where the menu's own milestones stand on a loading screen that brought the player here.
    static constexpr float MENU_LOADED_PROGRESS = 0.68f;
    // From the connect popup's show to the start of the connection.
    static constexpr float CONNECT_DELAY = 0.75f;
    // From the connection to joining the lobby.
    static constexpr int LOBBY_JOIN_FRAMES = 20;
    // Shown on the home panel when the connection drops while the lobby is up, and how long.
    static constexpr const char* TERM_LOBBY_CONNECTION_LOST = "msg_lobby_connection_lost";
    static constexpr float CONNECTION_LOST_NOTICE_HOLD = 2.0f;

    void GoTo(MenuEnum menu) override { ShowMenu(menu, MENU_DELAY); }
    void GoHome() override { ShowMenu(MenuEnum::Home, MENU_DELAY); }
    void StartGame() override;
    void ShowAdThenTakeAction(std::function<void()> action) override;
    void StopBgMusic() override;

    void ShowMenu(MenuEnum menu, float delay);
    // The first display of the home panel, at once.
    void ShowHome();
    void UpdateBannerAdVisibility(float menuDelay);
    void LoadGameScene();

    // A new game (the room's panel follows once the local room is open) or the saved one (the
    // match starts at once, with the saved seats).
    void EnterRoomOffline(bool loadGame);
    // The lobby has joined a room: the online room takes over until it is left.
    void EnterRoomOnline();
    void HandleSelectGameOnline();
    // "Host on this computer": this game's room service for the network, at the configured
    // port, then the popup with the addresses to give a friend, from which the lobby on it
    // opens. A port in use is told on a popup instead. Leaving the online way (back home, or
    // a cancelled connection) stops hosting.
    void HandleHostOnThisComputer();
    void CreatePopupConnectServer();
    void ConnectToLobby();
    void HandleCancelConnect();
    bool IsConnecting() const { return isConnecting; }
    bool CancelConnect() const { return cancelConnect; }
    // A refereed online match left by a drop or a killed app, whose seat still waits: the
    // home panel asks whether to go back to it. Yes rejoins it (the game scene follows); No
    // forgets it.
    void OfferRejoin();
    void StartRejoin(const match::RejoinTicket& ticket);
    const MatchRejoin& Rejoin() const { return rejoin; }

    framework::ui::UIPanel* Menu(MenuEnum menu) const;

    match::AppData* AppData = nullptr;
    menu::MenuState* MenuState = nullptr;
    engine::Ref<engine::AudioSource> AudioMusic;
    engine::Ref<engine::SceneObject> Canvas;
    engine::Ref<framework::ui::ShowHideCanvasGroup> ShowHideCanvasGroup;
    engine::Ref<menu::MenuHome> MenuHome;
    engine::Ref<menu::MenuOfflineModes> MenuOfflineModes;
    engine::Ref<rooms::Lobby> Lobby;
    engine::Ref<rooms::RoomOffline> RoomOffline;
    engine::Ref<rooms::RoomOnline> RoomOnline;
    std::string connectPopupTemplate;
    std::string hostPopupTemplate;
    std::string confirmPopupTemplate;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Routine LobbyJoinRoutine(MenuManager* self);
    void OnServerConnected();
    void OnLobbyJoined();
    void OnConnectError();
    void OnLobbyConnectionLost();
    void StopHosting();
    // The template's popup, made on the canvas; none (and an error logged that names `what`)
    // when the template has no such popup.
    template <class Popup>
    Popup* InstantiatePopup(const std::string& path, std::string_view what);
    // A popup with only the message and a close button, from the connect popup's template.
    void ShowErrorPopup(const std::string& title, const std::string& message);

    std::map<MenuEnum, engine::Ref<framework::ui::UIPanel>> Menus;
    MenuState::Registration registration;
    engine::Connection progressCompleted;
    bool isConnecting = false;
    bool cancelConnect = false;
    MatchRejoin rejoin;
};

}  // namespace gallop::menu

/*
 * Runs the menu scene from its first panel to the start of a match. Awake wires the panels, the
 * shared state and the buttons' callbacks; Start shows the home panel, at once or when a loading
 * screen ends. ShowMenu then swaps panels. Offline play goes through EnterRoomOffline; online play
 * goes step by step through CreatePopupConnectServer, ConnectToLobby, OnServerConnected,
 * LobbyJoinRoutine, OnLobbyJoined and EnterRoomOnline, sharing isConnecting and cancelConnect on
 * the way. Callbacks that reach back into the controller hold a Ref and check it, since they can
 * run after it is gone.
 */
#include "menu/menu_manager.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/log_utils.h"
#include "framework/on_screen_component.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/show_hide_canvas_group.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/scene_navigation.h"
#include "menu/menu_home.h"
#include "menu/menu_offline_modes.h"
#include "menu/menu_popup_templates.h"
#include "menu/popup_host.h"
#include "menu/popup_progress.h"
#include "net/network.h"
#include "net/room_client.h"
#include "rooms/embedded_server.h"
#include "rooms/lan_addresses.h"
#include "rooms/lobby.h"
#include "rooms/room_offline.h"
#include "rooms/room_online.h"
#include "rooms/server_preference.h"
#include "rooms/server_settings.h"
#include "services/ads/ads_manager.h"

namespace gallop::menu {

using framework::LogUtils;
using services::ads::AdsManager;

namespace {

// Each value doubles as the index of its panel in the ShowHideCanvasGroup. A menu missing here
// gets no entry in Menus, so ShowMenu would make it current without showing anything.
constexpr MenuEnum ALL_MENUS[] = {MenuEnum::Home, MenuEnum::OfflineModes, MenuEnum::Lobby,
                                  MenuEnum::RoomOffline, MenuEnum::RoomOnline};

}  // namespace

void MenuManager::Awake() {
    // A state wired by the scene wins over the shared one. This has to come first, as the
    // registration and LoadPlayerData below dereference it.
    if (MenuState == nullptr) {
        MenuState = &MenuState::Shared();
    }
    if (framework::ui::ShowHideCanvasGroup* group = ShowHideCanvasGroup.Get()) {
        for (const MenuEnum menu : ALL_MENUS) {
            Menus[menu] = engine::Ref<framework::ui::UIPanel>(group->Panel(static_cast<int>(menu)));
        }
    } else {
        LogUtils::Error(LOG_TAG, "no panels to show");
    }
    // Drops the saved game that EnterRoomOffline(true) may have left in the app's data, so it does
    // not carry over into this visit to the menu.
    if (AppData != nullptr) {
        AppData->CustomGameData.reset();
    }
    registration = MenuState->RegisterMenuManager(*this);
    MenuState->LoadPlayerData();
    // Only templates the scene left empty get a default. The confirmation popup has none: while
    // its template is empty, OfferRejoin asks nothing.
    if (connectPopupTemplate.empty()) {
        connectPopupTemplate = MenuPopupTemplates::PROGRESS;
    }
    if (hostPopupTemplate.empty()) {
        hostPopupTemplate = MenuPopupTemplates::HOST;
    }
    const engine::Ref<MenuManager> self(*this);
    if (menu::MenuHome* home = MenuHome.Get()) {
        home->OnOnlineGameSelected = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->HandleSelectGameOnline();
            }
        };
        home->OnHostSelected = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->HandleHostOnThisComputer();
            }
        };
    }
    if (menu::MenuOfflineModes* modes = MenuOfflineModes.Get()) {
        modes->OnNewGameSelected = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->EnterRoomOffline(false);
            }
        };
        modes->OnLoadGameSelected = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->EnterRoomOffline(true);
            }
        };
    }

    // The ads are only created here; Start loads them, and LoadGameScene or a successful rejoin
    // destroys them.
    AdsManager::CreateBannerAdMenu(services::ads::BannerAdSize::BANNER,
                                   services::ads::AdPosition::BOTTOM);
    AdsManager::CreateInterstitialAdMenu();
    LogUtils::Log(LOG_TAG, "initAds");
}

void MenuManager::Start() {
    AdsManager::LoadBannerAd(false);
    AdsManager::LoadInterstitialAd();
    if (auto* screen = framework::ui::loading::BaseProgressScreen::Instance()) {
        const engine::Ref<MenuManager> self(*this);
        // Connected before any progress is queued, so the screen cannot finish before there is a
        // listener to show the home panel.
        progressCompleted = screen->OnProgressCompleted.Connect([self] {
            if (MenuManager* manager = self.Get()) {
                manager->ShowHome();
            }
        });
        // The loading screen moves to 0.68 and then to its end; reaching the end is what calls
        // ShowHome.
        screen->QueueProgressTo(MENU_LOADED_PROGRESS);
        screen->QueueProgressToEnd();
    } else {
        ShowHome();
    }
}

// Null both for a menu without an entry and for a panel that is gone, so callers test the result.
framework::ui::UIPanel* MenuManager::Menu(MenuEnum menu) const {
    const auto found = Menus.find(menu);
    return found != Menus.end() ? found->second.Get() : nullptr;
}

void MenuManager::ShowHome() {
    // Set directly instead of through ShowMenu, which returns early when the menu is already
    // current: a state that already says Home would leave the panel hidden.
    MenuState->CurrentMenu = MenuEnum::Home;
    if (framework::ui::UIPanel* home = Menu(MenuEnum::Home)) {
        home->Show(0.0f);
    }
    if (engine::AudioSource* music = AudioMusic.Get()) {
        music->Play();
    }
    OfferRejoin();
}

// A failed instantiation and an object without the wanted component end alike, in one logged error
// and null, so callers have a single case to test.
template <class Popup>
Popup* MenuManager::InstantiatePopup(const std::string& path, std::string_view what) {
    // Without a canvas the popup goes under the controller's own object.
    engine::SceneObject* parent = Canvas ? Canvas.Get() : &Object();
    engine::SceneObject* object = engine::Resources::Instantiate(path, parent);
    Popup* popup = object != nullptr ? object->GetComponent<Popup>() : nullptr;
    if (popup == nullptr) {
        LogUtils::Error(LOG_TAG, fmt::format("no {} at {}", what, path));
    }
    return popup;
}

void MenuManager::OfferRejoin() {
    const std::optional<match::RejoinTicket> ticket =
        match::RejoinTicket::LoadUnexpired(match::RejoinTicket::Now());
    // Asks nothing when no valid ticket is stored, when a rejoin is already running or when there
    // is no popup to ask with. The ticket is not cleared here, so a later visit can still offer
    // it.
    if (!ticket || rejoin.Active() || confirmPopupTemplate.empty()) {
        return;
    }
    LogUtils::Log(LOG_TAG, "OfferRejoin: room " + ticket->Room);
    auto* popup = InstantiatePopup<framework::ui::game::PopupConfirm>(confirmPopupTemplate,
                                                                      "confirmation popup");
    if (popup == nullptr) {
        return;
    }
    popup->SetTitle(engine::Localization::Get("popup_title_online"));
    popup->SetMessage(engine::Localization::Get("label_rejoin_match"));
    popup->SetBtnYes(engine::Localization::Get("label_common_yes"));
    popup->SetBtnNo(engine::Localization::Get("label_no"));
    popup->UseButtonPositiveGreen();
    const engine::Ref<MenuManager> self(*this);
    // Copied into the callback, because the local ticket is gone by the time Yes is pressed.
    const match::RejoinTicket offered = *ticket;
    popup->OnBtnYesClickEvent.AddListener([self, offered] {
        if (MenuManager* manager = self.Get()) {
            manager->StartRejoin(offered);
        }
    });
    popup->OnBtnNoClickEvent.AddListener([] {
        LogUtils::Log(LOG_TAG, "OfferRejoin: declined");
        // Forgetting the ticket keeps the same match from being offered again on the next
        // ShowHome.
        match::RejoinTicket::Clear();
    });
}

void MenuManager::StartRejoin(const match::RejoinTicket& ticket) {
    if (AppData == nullptr || MenuState == nullptr) {
        return;
    }
    auto* popup = InstantiatePopup<PopupProgress>(connectPopupTemplate, "connect popup");
    // No popup means no attempt, as the player would have no way to follow or cancel it.
    if (popup == nullptr) {
        return;
    }
    popup->SetTitle(engine::Localization::Get("popup_title_online"));
    popup->SetMessage(engine::Localization::Get("msg_connecting"));
    popup->SetBtnText(engine::Localization::Get("label_common_cancel"));
    const engine::Ref<MenuManager> self(*this);
    const engine::Ref<PopupProgress> shown(*popup);
    // Cancel drops the attempt and closes; after a failure it only closes.
    popup->OnBtnOkClickEvent.AddListener([self, shown] {
        if (MenuManager* manager = self.Get()) {
            manager->rejoin.Cancel();
        }
        if (PopupProgress* progress = shown.Get()) {
            progress->Hide();
        }
    });
    // Success does not go through LoadGameScene here, so the music and both ads are ended in this
    // callback. The rejoin's callbacks are all set before Start, so an early answer finds them.
    rejoin.OnJoined = [self] {
        if (MenuManager* manager = self.Get()) {
            manager->StopBgMusic();
            AdsManager::DestroyInterstitialAd();
            AdsManager::DestroyBannerAd();
        }
    };
    // The reason passed in is ignored; the player gets one translated text for every refusal.
    rejoin.OnRefused = [shown](const std::string&) {
        if (PopupProgress* progress = shown.Get()) {
            progress->UseIconNetworkError();
            progress->ErrorMessage(engine::Localization::Get("msg_error_rejoin_refused"));
        }
    };
    rejoin.OnConnectError = [shown] {
        if (PopupProgress* progress = shown.Get()) {
            progress->UseIconNetworkError();
            progress->ErrorMessage(engine::Localization::Get("msg_error_connect"));
        }
    };
    AppData->CurrentGameMode = match::GameModeEnum::MULTI_ONLINE;
    // An attempt that cannot even start is reported through the same handler, so the popup shows
    // the error instead of waiting forever. The handler is tested first because calling an empty
    // std::function throws.
    if (!rejoin.Start(ticket, *AppData, MenuState->playerName) && rejoin.OnConnectError) {
        rejoin.OnConnectError();
    }
}

void MenuManager::ShowMenu(MenuEnum menu, float delay) {
    // Asking for the current menu does nothing at all, so going home from home does not stop
    // hosting either.
    if (menu == MenuState->CurrentMenu) {
        return;
    }
    LogUtils::Log(LOG_TAG, "ShowMenu: " + std::string(ToString(menu)));
    if (framework::ui::UIPanel* next = Menu(menu)) {
        next->Show(delay);
    }
    // CurrentMenu still names the old panel here. It may change only after this Hide, and before
    // UpdateBannerAdVisibility, which reads the new value.
    if (framework::ui::UIPanel* current = Menu(MenuState->CurrentMenu)) {
        current->Hide(delay);
    }
    MenuState->CurrentMenu = menu;
    UpdateBannerAdVisibility(delay);
    // Coming home is leaving the online way, so a service hosted on this computer ends with it.
    if (menu == MenuEnum::Home) {
        StopHosting();
    }
}

void MenuManager::UpdateBannerAdVisibility(float menuDelay) {
    const MenuEnum menu = MenuState->CurrentMenu;
    // The choice is made now and applied later. With the usual delay of 0.16 a room's banner
    // appears after 0.16 + 0.3 = 0.46, while for the other menus it is hidden after 0.16, along
    // with the fade.
    const bool visible = menu == MenuEnum::RoomOffline || menu == MenuEnum::RoomOnline;
    // Tied to this object: a change still pending when the menu goes is dropped with it.
    engine::Tweens::DelayedCall(
        menuDelay + (visible ? BANNER_SHOW_DELAY : 0.0f),
        [visible] { AdsManager::SetBannerAdVisible(visible); }, true)
        .SetTarget(&Object());
}

void MenuManager::StartGame() {
    // Online matches load at once, without an interstitial. Offline ones, and a missing AppData,
    // go through the ad first; in the latter case LoadGameScene then logs the error.
    if (AppData != nullptr && AppData->IsOnlineGame()) {
        LoadGameScene();
        return;
    }
    const engine::Ref<MenuManager> self(*this);
    ShowAdThenTakeAction([self] {
        if (MenuManager* manager = self.Get()) {
            manager->LoadGameScene();
        }
    });
}

void MenuManager::ShowAdThenTakeAction(std::function<void()> action) {
    engine::AudioSource* music = AudioMusic.Get();
    if (music != nullptr && music->IsPlaying()) {
        music->Pause();
    }
    const engine::Ref<engine::AudioSource> source = AudioMusic;
    // The action depends entirely on the ads manager calling back. It runs before the music
    // resumes and may load another scene, so the audio source is looked up again through its Ref
    // afterwards.
    AdsManager::ShowInterstitialAd([action = std::move(action), source] {
        if (action) {
            action();
        }
        if (engine::AudioSource* resumed = source.Get()) {
            resumed->UnPause();
        }
    });
}

void MenuManager::LoadGameScene() {
    AdsManager::DestroyInterstitialAd();
    AdsManager::DestroyBannerAd();
    if (AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no AppData to start a match from");
        return;
    }
    const std::vector<match::PlayerData> players = AppData->JoinedPlayers();
    match::SceneNavigation::LoadGameScene(players, AppData->CurrentGameMode);
}

void MenuManager::StopBgMusic() {
    engine::AudioSource* music = AudioMusic.Get();
    if (music == nullptr || !music->IsPlaying()) {
        return;
    }
    const engine::Ref<engine::AudioSource> source(*music);
    // The method returns at once while the volume runs from its current level to 0 over 0.3, and
    // only then is the source stopped. Each callback checks the Ref, as the source may disappear
    // during the fade.
    engine::Tweens::FloatTo([source] { return source ? source->Volume() : 0.0f; },
                            [source](const float& volume) {
                                if (source) {
                                    source->SetVolume(volume);
                                }
                            },
                            0.0f, MUSIC_FADE_OUT)
        .SetUnscaled()
        .SetTarget(&music->Object())
        .OnComplete([source] {
            if (source) {
                source->Stop();
            }
        });
}

void MenuManager::EnterRoomOffline(bool loadGame) {
    rooms::RoomOffline* room = RoomOffline.Get();
    if (AppData == nullptr || room == nullptr) {
        LogUtils::Error(LOG_TAG, "no offline room to enter");
        return;
    }
    AppData->CurrentGameMode = match::GameModeEnum::SINGLE_OFFLINE;
    if (loadGame) {
        if (std::shared_ptr<match::GameData> saved =
                match::GameData::CreateFromAsset(match::GameData::ASSET_NAME)) {
            // The saved game is read in before it is handed to AppData, so the room and the match
            // find it filled.
            saved->LoadSavedGame();
            AppData->CustomGameData = std::move(saved);
        }
        // The room's panel is not shown for a saved game: its callbacks start the match.
        room->RegisterPhotonCallback();
    } else {
        room->SetupComponents();
    }
    // Has to come after the branch above: for a saved game, it is the callbacks registered there
    // that start the match once the connection answers.
    room->ConnectToPhotonServer();
}

void MenuManager::EnterRoomOnline() {
    rooms::RoomOnline* room = RoomOnline.Get();
    rooms::Lobby* lobby = Lobby.Get();
    // Both are needed, because leaving the room leads back to the lobby.
    if (room == nullptr || lobby == nullptr) {
        LogUtils::Error(LOG_TAG, "no online room to enter");
        return;
    }
    const engine::Ref<rooms::Lobby> lobbyRef(*lobby);
    // Plain assignment replaces the callbacks of an earlier room, so entering several rooms in a
    // row does not pile them up. Being kicked only informs the lobby; the change of panel belongs
    // to OnRoomLeft.
    room->OnKickedFromRoom = [lobbyRef] {
        if (rooms::Lobby* target = lobbyRef.Get()) {
            target->OnKickedByMasterClient();
        }
    };
    const engine::Ref<MenuManager> self(*this);
    room->OnRoomLeft = [self, lobbyRef] {
        if (rooms::Lobby* target = lobbyRef.Get()) {
            // The lobby is told first, then shown, so it can bring itself up to date before it
            // fades in.
            target->OnReturnedFromRoom();
        }
        if (MenuManager* manager = self.Get()) {
            manager->ShowMenu(MenuEnum::Lobby, MENU_DELAY);
        }
    };
    room->SetupComponents();
    ShowMenu(MenuEnum::RoomOnline, MENU_DELAY);
}

void MenuManager::HandleSelectGameOnline() {
    if (AppData != nullptr) {
        AppData->CurrentGameMode = match::GameModeEnum::MULTI_ONLINE;
    }
    // Opens the popup only; the connection itself starts from the popup's OnPanelShown.
    CreatePopupConnectServer();
}

void MenuManager::HandleHostOnThisComputer() {
    const auto loaded = engine::App::Require().Assets().Load<rooms::ServerSettings>(
        rooms::ServerSettings::ASSET_NAME);
    // Without the settings asset, default settings go into Resolve, so there is still a port to
    // try.
    const rooms::ServerSettings settings = loaded ? *loaded : rooms::ServerSettings{};
    const std::uint16_t port = rooms::ServerPreference::Resolve(settings).Port;
    std::uint16_t hosted = 0;
    try {
        hosted = rooms::EmbeddedServer::Host(port);
    } catch (const std::runtime_error& error) {
        LogUtils::Warning(LOG_TAG, std::string("Cannot host: ") + error.what());
        // The exception's text goes to the log only, and the player sees a translated message
        // naming the requested port. That pattern is known only at run time, hence fmt::runtime;
        // the port is the only argument it may use.
        ShowErrorPopup(
            engine::Localization::Get("menu_host_title"),
            fmt::format(fmt::runtime(engine::Localization::Get("msg_host_port_in_use")), port));
        return;
    }
    auto* popup = InstantiatePopup<PopupHost>(hostPopupTemplate, "host popup");
    if (popup == nullptr) {
        // Without the popup the player would have neither the addresses nor a button to stop, so
        // the service is not left running.
        StopHosting();
        return;
    }
    // Uses the port Host returned, not the one asked for.
    popup->SetAddresses(rooms::LanAddresses::ShareAddresses(hosted));
    const engine::Ref<MenuManager> self(*this);
    popup->OnOpenLobby.AddListener([self] {
        if (MenuManager* manager = self.Get()) {
            // From here the way is the same as for Play Online, with the service still running
            // behind it.
            manager->HandleSelectGameOnline();
        }
    });
    popup->OnStopHosting.AddListener([self] {
        if (MenuManager* manager = self.Get()) {
            manager->StopHosting();
        }
    });
}

void MenuManager::StopHosting() {
    // Makes the call harmless when nothing is hosted, so callers need not check first.
    if (rooms::EmbeddedServer::HostedPort()) {
        LogUtils::Log(LOG_TAG, "Stop hosting");
        rooms::EmbeddedServer::Stop();
    }
}

void MenuManager::ShowErrorPopup(const std::string& title, const std::string& message) {
    auto* popup =
        InstantiatePopup<PopupProgress>(connectPopupTemplate, "popup for \"" + message + "\"");
    if (popup == nullptr) {
        return;
    }
    popup->SetTitle(title);
    popup->UseIconNetworkError();
    popup->ErrorMessage(message);
    popup->SetBtnText(engine::Localization::Get("label_common_close"));
    const engine::Ref<PopupProgress> ref(*popup);
    // Closing only hides the popup. The connection flags are left alone, as no attempt belongs to
    // this popup.
    popup->OnBtnOkClickEvent.AddListener([ref] {
        if (PopupProgress* shown = ref.Get()) {
            shown->Hide();
        }
    });
}

void MenuManager::CreatePopupConnectServer() {
    auto* popup = InstantiatePopup<PopupProgress>(connectPopupTemplate, "connect popup");
    if (popup == nullptr) {
        return;
    }
    // Stays true until the lobby is joined, the connection fails or a cancel is carried out. It is
    // set only once the popup exists, so a missing template leaves the state idle.
    isConnecting = true;
    popup->SetTitle(engine::Localization::Get("popup_title_online"));
    popup->SetMessage(engine::Localization::Get("msg_connecting"));
    popup->SetBtnText(engine::Localization::Get("label_common_cancel"));
    const engine::Ref<MenuManager> self(*this);
    popup->OnPanelShown.AddListener([self] {
        if (MenuManager* manager = self.Get()) {
            engine::Tweens::DelayedCall(
                CONNECT_DELAY,
                [self] {
                    if (MenuManager* later = self.Get()) {
                        later->ConnectToLobby();
                    }
                },
                true)
                .SetTarget(&manager->Object());
        }
    });
    popup->OnBtnOkClickEvent.AddListener([self] {
        MenuManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        // While connecting, the press is only noted: a cancel 0.3 after the popup is shown waits
        // until ConnectToLobby runs at 0.75, which then closes the popup without connecting. After
        // a failure no further step would look at the flag, so the cleanup runs at once.
        if (!manager->isConnecting) {
            manager->HandleCancelConnect();
        } else {
            manager->cancelConnect = true;
        }
    });
}

void MenuManager::ConnectToLobby() {
    if (cancelConnect) {
        HandleCancelConnect();
        return;
    }
    rooms::Lobby* lobby = Lobby.Get();
    if (lobby == nullptr) {
        LogUtils::Error(LOG_TAG, "no lobby to connect");
        return;
    }
    const engine::Ref<MenuManager> self(*this);
    // Both callbacks are in place before the connection starts, so a quick answer is not lost.
    lobby->OnServerConnected = [self] {
        if (MenuManager* manager = self.Get()) {
            manager->OnServerConnected();
        }
    };
    lobby->OnConnectError = [self] {
        if (MenuManager* manager = self.Get()) {
            manager->OnConnectError();
        }
    };
    lobby->ConnectToMasterServer();
}

void MenuManager::OnServerConnected() {
    if (cancelConnect) {
        HandleCancelConnect();
        return;
    }
    if (PopupProgress* popup = framework::OnScreenComponent<PopupProgress>::component()) {
        popup->SetMessage(engine::Localization::Get("msg_connected_to_server"));
    }
    StartRoutine(LobbyJoinRoutine(this));
}

// Waits 20 frames, then looks at cancelConnect again, since the button can be pressed meanwhile.
// The bare self is used after the wait, so the routine must not outlive its component.
engine::Routine MenuManager::LobbyJoinRoutine(MenuManager* self) {
    engine::Wait frames = engine::Wait::Frames(LOBBY_JOIN_FRAMES);
    co_await frames;
    if (self->cancelConnect) {
        self->HandleCancelConnect();
        co_return;
    }
    if (rooms::Lobby* lobby = self->Lobby.Get()) {
        const engine::Ref<MenuManager> ref(*self);
        lobby->OnLobbyJoined = [ref] {
            if (MenuManager* manager = ref.Get()) {
                manager->OnLobbyJoined();
            }
        };
        lobby->JoinLobby();
    }
}

void MenuManager::OnLobbyJoined() {
    // The last step that honours a noted cancel; beyond it the popup is hidden and the lobby comes
    // up.
    if (cancelConnect) {
        HandleCancelConnect();
        return;
    }
    if (PopupProgress* popup = framework::OnScreenComponent<PopupProgress>::component()) {
        popup->Hide();
    }
    if (rooms::Lobby* lobby = Lobby.Get()) {
        const engine::Ref<MenuManager> self(*this);
        // The popup is gone, so from now on a connection error means a lost lobby and leads home.
        // The two connect steps are cleared, so a later reconnect or lobby join cannot run them
        // again.
        lobby->OnConnectError = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->OnLobbyConnectionLost();
            }
        };
        lobby->OnServerConnected = nullptr;
        lobby->OnLobbyJoined = nullptr;
        lobby->OnRoomJoined = [self] {
            if (MenuManager* manager = self.Get()) {
                manager->EnterRoomOnline();
            }
        };
    }
    ShowMenu(MenuEnum::Lobby, MENU_DELAY);
    isConnecting = false;
}

void MenuManager::OnConnectError() {
    if (PopupProgress* popup = framework::OnScreenComponent<PopupProgress>::component()) {
        // What the service said, when it said why (an old version, a full server, ...).
        const rooms::Lobby* lobby = Lobby.Get();
        popup->UseIconNetworkError();
        popup->ErrorMessage(engine::Localization::Get(lobby != nullptr ? lobby->ConnectErrorTerm()
                                                                       : "msg_error_connect"));
    }
    // The popup stays open with the error, and its button now goes straight to
    // HandleCancelConnect.
    isConnecting = false;
}

void MenuManager::OnLobbyConnectionLost() {
    LogUtils::Log(LOG_TAG, "OnLobbyConnectionLost");
    if (rooms::Lobby* lobby = Lobby.Get()) {
        lobby->ShowNotice(engine::Localization::Get(TERM_LOBBY_CONNECTION_LOST),
                          CONNECTION_LOST_NOTICE_HOLD, 0.0f);
    }
    // Goes through ShowMenu, so it also stops a hosted service.
    GoHome();
}

void MenuManager::HandleCancelConnect() {
    if (rooms::Lobby* lobby = Lobby.Get()) {
        // Callbacks go before the disconnect, so that the disconnect made on purpose is not taken
        // for a connection error.
        lobby->RemovePhotonCallback();
    }
    net::RoomClient& client = net::Network::Client();
    if (client.IsConnected()) {
        client.Disconnect();
    }
    if (PopupProgress* popup = framework::OnScreenComponent<PopupProgress>::component()) {
        popup->Hide();
    }
    isConnecting = false;
    // Left set, this would cancel the next attempt at its first step.
    cancelConnect = false;
    // Out of the online way before the lobby: a service hosted for it goes too.
    StopHosting();
}

}  // namespace gallop::menu

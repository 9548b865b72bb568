/*
 * Runs the offline room on the room client's offline mode, from connecting to starting the match.
 * ConnectToPhotonServer switches the mode on, OnConnectedToMaster tries a random room,
 * OnJoinRandomFailed creates one, and OnJoinedRoom fills the seats and either shows the room or
 * goes straight into a saved game. In the room, slot events edit AppData's seats until
 * OnBtnReadyClicked saves them and schedules the start. SetupComponents must come before
 * connecting, because it registers the callbacks that carry this chain.
 */
#include "rooms/room_offline.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/enum_utils.h"
#include "core/team_enum.h"
#include "engine/localisation/localization.h"
#include "engine/routine/wait.h"
#include "framework/log_utils.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "match/game_mode_enum.h"
#include "match/game_utils.h"
#include "match/player_type_enum.h"
#include "menu/app_prefs.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_enum.h"
#include "menu/menu_state.h"
#include "net/room_options.h"
#include "rooms/button_ready.h"
#include "rooms/room_sound_data.h"
#include "rooms/slots_manager.h"

namespace gallop::rooms {

using framework::LogUtils;
using match::PlayerTypeEnum;

namespace {

PlayerTypeEnum TypeOf(int value) {
    return static_cast<PlayerTypeEnum>(value);
}

}  // namespace

framework::ui::UIPanel& RoomOffline::Panel() const {
    auto* panel = GetComponent<framework::ui::UIPanel>();
    if (panel == nullptr) {
        // A missing panel is a set-up mistake, so it throws, naming the object's path; callers get
        // a reference they need not check.
        throw std::logic_error("the offline room has no panel on '" + Object().Path() + "'");
    }
    return *panel;
}

void RoomOffline::Awake() {
    RoomBehavior::Awake();
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        teamRemoved = slots->OnSlotRemoved.Connect([this](int index) { OnTeamRemoved(index); });
        humanAdded = slots->OnSlotAddedHuman.Connect([this](int index) { OnHumanAdd(index); });
        botAdded = slots->OnSlotAddedBot.Connect([this](int index) { OnBotAdd(index); });
    }
}

void RoomOffline::Start() {
    // SetupComponents may already have run and the seats may be showing by now; clearing again
    // would wipe them.
    if (!setUp) {
        if (rooms::SlotsManager* slots = SlotsManager.Get()) {
            slots->ClearAll();
        }
    }
}

void RoomOffline::SetupComponents() {
    setUp = true;
    RoomBehavior::SetupComponents();
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->SetOfflineMode(true);
    }
    if (ButtonReady* button = BtnReady.Get()) {
        button->ResetStates();
    }
}

void RoomOffline::ConnectToPhotonServer() {
    net::RoomClient& client = RoomClient();
    if (client.OfflineMode()) {
        // A local room left from an earlier visit: end it, so that switching on reports the
        // connection again and the flow starts afresh.
        client.Disconnect();
    }
    client.SetOfflineMode(true);
    LogUtils::Log(LOG_TAG, std::string("ConnectToPhotonServer: OfflineMode = ") +
                               (client.OfflineMode() ? "true" : "false"));
}

void RoomOffline::OnConnectedToMaster() {
    LogUtils::Log(LOG_TAG, "OnConnectedToMaster");
    RoomClient().JoinRandomRoom();
}

void RoomOffline::OnJoinRandomFailed(int /*code*/, const std::string& message) {
    LogUtils::Log(LOG_TAG, "OnJoinRandomFailed: " + message);
    // Finding no room to join is an ordinary step here, so it is only logged and the room creates
    // its own.
    net::RoomOptions options;
    options.MaxPlayers = ROOM_MAX_PLAYERS;
    RoomClient().CreateRoom("", options);
}

void RoomOffline::OnCreatedRoom() {
    LogUtils::Log(LOG_TAG, "OnCreatedRoom");
}

void RoomOffline::OnJoinedRoom() {
    LogUtils::Log(LOG_TAG, "OnJoinedRoom");
    // A saved game skips the room screen: its seats get their names and the match starts at once,
    // with no delay and without drawing the slots. This path does not go through
    // OnBtnReadyClicked, which would delete the saved game.
    const bool loadGame = AppData != nullptr && AppData->CustomGameData != nullptr;
    ClearLocalData();
    InitPlayerData();
    if (loadGame) {
        // Needs the seat types that InitPlayerData has just written.
        ReloadPlayerData();
        StartGame();
        return;
    }
    UpdatePlayerSlotsByLocalData();
    if (ButtonReady* button = BtnReady.Get()) {
        button->SetMasterClient(RoomClient().IsMasterClient());
    }
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->GoTo(menu::MenuEnum::RoomOffline);
    }
}

// Makes the stored seat types agree with the teams on the saved board. They come back unchanged
// when there is no board, when it cannot be decoded, or when they already fit.
std::vector<int> RoomOffline::SeatTypesForSavedGame(std::vector<int> storedTypes,
                                                    const match::GameData& savedGame) {
    if (!savedGame.BoardState) {
        return storedTypes;
    }
    const auto board = match::GameData::DecodeBoardState(*savedGame.BoardState);
    if (!board) {
        return storedTypes;
    }
    std::array<core::TeamEnum, match::AppData::SEAT_COUNT> teams{};
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // Seat i plays team i + 1, so seat 0 is team 1. A seat not joined, or past the end of a
        // short list, counts as UNKNOWN.
        teams[i] = i < storedTypes.size() && TypeOf(storedTypes[i]) != PlayerTypeEnum::NOT_JOINED
                       ? static_cast<core::TeamEnum>(i + 1)
                       : core::TeamEnum::UNKNOWN;
    }
    if (match::GameData::FitsSeats(*board, teams)) {
        return storedTypes;
    }
    // Brings the list to exactly one entry per seat, so the loop can index it; added seats start
    // as not joined.
    storedTypes.resize(teams.size(), static_cast<int>(PlayerTypeEnum::NOT_JOINED));
    // The board decides who plays, and the stored type only whether a playing team is human or
    // bot. Stored human, bot, none with pieces 1 and 9 on the board but not 5 becomes human, none,
    // bot.
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // A team plays the saved board exactly when its pieces are on it.
        const int firstPiece = static_cast<int>(i) * 4 + 1;
        // Each team owns four consecutive piece numbers starting at 1, and the first stands for
        // the team: seat 0 looks for 1, seat 2 for 9.
        const bool onBoard = std::find(board->begin(), board->end(), firstPiece) != board->end();
        if (!onBoard) {
            storedTypes[i] = static_cast<int>(PlayerTypeEnum::NOT_JOINED);
        } else if (TypeOf(storedTypes[i]) == PlayerTypeEnum::NOT_JOINED) {
            storedTypes[i] = static_cast<int>(PlayerTypeEnum::BOT);
        }
    }
    LogUtils::Warning(LOG_TAG, "The stored seats do not fit the saved game; its teams play");
    return storedTypes;
}

void RoomOffline::InitPlayerData() {
    if (AppData == nullptr) {
        return;
    }
    std::vector<int> types = menu::AppPrefs::LoadOfflinePlayerTypes();
    if (AppData->CustomGameData) {
        types = SeatTypesForSavedGame(std::move(types), *AppData->CustomGameData);
    }
    const int avatar = MenuState != nullptr ? MenuState->playerAvatarIdx
                                            : menu::AppPrefs::PREF_DEFAULT_PLAYER_AVATAR;
    // The stored list may be shorter or longer than the seat array; only seats present in both are
    // written.
    const int seats = std::min(static_cast<int>(types.size()), match::AppData::SEAT_COUNT);
    for (int i = 0; i < seats; ++i) {
        const PlayerTypeEnum type = TypeOf(types[static_cast<std::size_t>(i)]);
        const bool bot = type == PlayerTypeEnum::BOT;
        // Seats not joined are written too. Only BOT is told apart, so they get the human name and
        // avatar along with their type.
        AppData->SetPlayerData(i, type, match::GameUtils::GetOfflinePlayerType(bot),
                               bot ? 0 : avatar, i == 0, true);
    }
}

void RoomOffline::ReloadPlayerData() {
    if (AppData == nullptr) {
        return;
    }
    // Exactly one local player makes a single game: one human and three bots are SINGLE_OFFLINE,
    // two humans MULTI_OFFLINE. No human at all also counts as MULTI_OFFLINE.
    const bool single = AppData->CountLocalPlayer() == 1;
    AppData->CurrentGameMode =
        single ? match::GameModeEnum::SINGLE_OFFLINE : match::GameModeEnum::MULTI_OFFLINE;
    const std::string botName = engine::Localization::Get(TERM_PLAYERNAME_BOT);
    std::string humanName = engine::Localization::Get(TERM_PLAYERNAME_HUMAN);
    int humanAvatar = HOT_SEAT_AVATAR;
    // A lone human plays under the profile's name and avatar. Several share the generic name and
    // the hot-seat avatar, which also serve a lone human when there is no MenuState.
    if (single && MenuState != nullptr) {
        humanName = MenuState->playerName;
        humanAvatar = MenuState->playerAvatarIdx;
    }
    for (int i = 0; i < static_cast<int>(AppData->PlayerData.size()); ++i) {
        // The type is copied out before SetPlayerData overwrites the seat. Seats that are neither
        // bot nor local player are left alone.
        const PlayerTypeEnum type = AppData->PlayerData[static_cast<std::size_t>(i)].type;
        if (type == PlayerTypeEnum::BOT) {
            AppData->SetPlayerData(i, match::GameUtils::GenerateBotPlayerData(i, botName, 0));
        } else if (type == PlayerTypeEnum::LOCAL_PLAYER) {
            AppData->SetPlayerData(i, type, humanName, humanAvatar, true, true);
        }
    }
}

void RoomOffline::SavePlayersData() {
    if (AppData == nullptr) {
        return;
    }
    std::array<int, match::AppData::SEAT_COUNT> types{};
    // Bounded by both sizes; a seat missing from PlayerData keeps the 0 that types{} gave it.
    for (std::size_t i = 0; i < types.size() && i < AppData->PlayerData.size(); ++i) {
        types[i] = static_cast<int>(AppData->PlayerData[i].type);
    }
    menu::AppPrefs::SavePlayerTypes(types);
}

void RoomOffline::OnBotAdd(int slotIndex) {
    if (AppData == nullptr) {
        return;
    }
    // The seat is written before the slot, because Activate draws the slot from that seat.
    AppData->SetPlayerData(slotIndex, PlayerTypeEnum::BOT,
                           match::GameUtils::GetOfflinePlayerType(true), 0, slotIndex == 0, true);
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->Activate(slotIndex, AppData->PlayerData[static_cast<std::size_t>(slotIndex)]);
    }
}

void RoomOffline::OnHumanAdd(int slotIndex) {
    if (AppData == nullptr) {
        return;
    }
    // An added human gets the hot-seat avatar, not the profile's as in InitPlayerData. If this
    // turns out to be the only human, ReloadPlayerData swaps in the profile's at the start.
    AppData->SetPlayerData(slotIndex, PlayerTypeEnum::LOCAL_PLAYER,
                           match::GameUtils::GetOfflinePlayerType(false), HOT_SEAT_AVATAR,
                           slotIndex == 0, true);
    if (rooms::SlotsManager* slots = SlotsManager.Get()) {
        slots->Activate(slotIndex, AppData->PlayerData[static_cast<std::size_t>(slotIndex)]);
    }
}

void RoomOffline::OnBtnReadyClicked(bool /*isReady*/) {
    // The match starts only after a delay, and a second click during it would schedule another
    // start.
    if (gameStarted) {
        return;
    }
    if (!EnoughPlayersStartGame()) {
        if (RoomSoundData) {
            PlaySound(RoomSoundData->SoundClickNormal);
        }
        ShowNotificationPopup(engine::Localization::Get(TERM_NOT_ENOUGH));
        return;
    }
    // Set only after the player count has passed, so a refused click can be tried again.
    gameStarted = true;
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->StopBgMusic();
    }
    if (RoomSoundData) {
        PlaySound(RoomSoundData->SoundClickEpic);
    }
    // A new match discards the saved one.
    match::GameData::DeleteSavedGame();
    // Stores the seat types alone; the names and avatars that ReloadPlayerData sets next are
    // worked out afresh for each match.
    SavePlayersData();
    ReloadPlayerData();
    StartRoutine(StartGameLater(this));
}

engine::Routine RoomOffline::StartGameLater(RoomOffline* self) {
    engine::Wait wait = engine::Wait::RealSeconds(START_DELAY_SECONDS);
    co_await wait;
    // The room is used again after the wait, so it must still exist when the routine resumes.
    self->StartGame();
}

void RoomOffline::LeaveRoom(std::string_view logLine) {
    LogUtils::Log(LOG_TAG, logLine);
    net::RoomClient& client = RoomClient();
    if (client.IsConnected()) {
        // Disconnecting comes before unregistering, so callbacks the client raises during the call
        // still reach this room.
        client.Disconnect();
    }
    RemovePhotonCallback();
}

void RoomOffline::OnBtnBackClicked() {
    // The client is left before the menu moves on, so the next screen does not begin with this
    // room still connected.
    LeaveRoom("OnBtnBackClicked");
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->GoTo(menu::MenuEnum::OfflineModes);
    }
}

void RoomOffline::OnBtnHomeClicked() {
    LeaveRoom("OnBtnHomeClicked");
    if (menu::IMenuManagerAction* action = MenuManagerAction()) {
        action->GoHome();
    }
}

}  // namespace gallop::rooms

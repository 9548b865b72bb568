/*
 * Ends the loading screen when the scene starts and, on a button press, turns the session's seats
 * into a new match. A press settles the seats first, then the room, then changes the scene, and
 * stops at a check that fails. AppData carries the seats and the game mode between these steps.
 */
#include "content/menu_scene_controller.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/scene_navigation.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/room_options.h"

namespace gallop::content {

using framework::LogUtils;

void MenuSceneController::Start() {
    if (auto* screen = framework::ui::loading::BaseProgressScreen::Instance()) {
        screen->QueueProgressTo(MENU_LOADED_PROGRESS);
        screen->QueueProgressToEnd();
    }
}

// Writes every seat, so a partly filled session is replaced, not topped up. Seats beyond the end
// of defaultSeats are cleared: with two entries, that is seat 2 and those after it. The caller has
// to check AppData for null first.
void MenuSceneController::SeatDefaults() {
    AppData->CurrentGameMode = match::GameModeEnum::SINGLE_OFFLINE;
    for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
        const match::PlayerTypeEnum type = seat < static_cast<int>(defaultSeats.size())
                                               ? defaultSeats[static_cast<std::size_t>(seat)]
                                               : match::PlayerTypeEnum::NOT_JOINED;
        if (type == match::PlayerTypeEnum::NOT_JOINED) {
            AppData->ClearPlayerData(seat);
        } else {
            const std::string name =
                type == match::PlayerTypeEnum::BOT ? "Bot " + std::to_string(seat + 1) : "Player";
            AppData->SetPlayerData(seat, type, name, seat, seat == 0, true);
        }
    }
    AppData->RefineGameMode();
}

bool MenuSceneController::EnsureRoom() {
    net::RoomClient& client = net::Network::Client();
    if (client.InRoom()) {
        return true;
    }
    // The offline room's job once the rooms exist: a private local room this device masters.
    if (!client.OfflineMode() && !client.SetOfflineMode(true)) {
        LogUtils::Error(LOG_TAG, "the client is online and in no room: no match to start");
        return false;
    }
    net::RoomOptions options;
    options.MaxPlayers = ROOM_MAX_PLAYERS;
    client.CreateRoom("", options);
    // Asked again rather than assumed: a room not yet entered when CreateRoom returns counts as a
    // failure.
    return client.InRoom();
}

void MenuSceneController::OnBtnPlayAgainClicked() {
    if (starting) {
        return;
    }
    if (AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no AppData to start a match from");
        return;
    }
    if (!AppData->EnoughPlayTeam()) {
        SeatDefaults();
    }
    if (!EnsureRoom()) {
        return;
    }
    // Set only once the checks have passed, so a press that failed can be repeated. Nothing in
    // this class sets it back.
    starting = true;
    LogUtils::Log(LOG_TAG, "Play again");
    const std::vector<match::PlayerData> players = AppData->JoinedPlayers();
    match::SceneNavigation::LoadGameScene(players, AppData->CurrentGameMode);
}

}  // namespace gallop::content

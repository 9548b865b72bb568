/*
 * Keeps the seats, turn and counters of a match, and the pointers through which UI and game loop
 * reach each other. InitGamePlayers has to run before InitGameData, which looks through the filled
 * seats for the first-turn seat. After that a turn passes in two steps: NextTurn works out seat
 * and round without changing anything, and StartTurn applies the values it is given. Bindings work
 * by id, so a replaced binding cannot clear its successor.
 */
#include "match/game_state.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "framework/log_utils.h"

namespace gallop::match {

using framework::LogUtils;

GameState::InvokerRegistration::InvokerRegistration(InvokerRegistration&& other) noexcept
    : invokers(std::move(other.invokers)), side(other.side), id(std::exchange(other.id, 0)) {}

GameState::InvokerRegistration& GameState::InvokerRegistration::operator=(
    InvokerRegistration&& other) noexcept {
    if (this != &other) {
        Unbind();
        invokers = std::move(other.invokers);
        side = other.side;
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void GameState::InvokerRegistration::Unbind() {
    if (const auto locked = invokers.lock()) {
        // Both sides draw ids from one counter but keep them in separate fields, so the side picks
        // which field to compare; a binding that was replaced finds a newer id there and changes
        // nothing.
        if (side == Side::GAME_UI && locked->gameUIBinding == id) {
            locked->gameUI = nullptr;
            locked->gameUIBinding = 0;
        } else if (side == Side::GAME_MANAGER && locked->gameManagerBinding == id) {
            locked->gameManager = nullptr;
            locked->gameManagerBinding = 0;
        }
    }
    invokers.reset();
    id = 0;
}

bool GameState::InvokerRegistration::IsBound() const {
    const auto locked = invokers.lock();
    if (!locked || id == 0) {
        return false;
    }
    return side == Side::GAME_UI ? locked->gameUIBinding == id : locked->gameManagerBinding == id;
}

GameState::InvokerRegistration GameState::BindGameUI(IGameEvents& gameUI) {
    const std::uint64_t id = invokers->nextBinding++;
    invokers->gameUI = &gameUI;
    invokers->gameUIBinding = id;
    return InvokerRegistration(invokers, InvokerRegistration::Side::GAME_UI, id);
}

GameState::InvokerRegistration GameState::BindGameManager(IGameUIEvents& gameManager) {
    const std::uint64_t id = invokers->nextBinding++;
    invokers->gameManager = &gameManager;
    invokers->gameManagerBinding = id;
    return InvokerRegistration(invokers, InvokerRegistration::Side::GAME_MANAGER, id);
}

IGameEvents* GameState::GameUIManagerInvoker() const {
    return invokers->gameUI;
}

IGameUIEvents* GameState::GameManagerInvoker() const {
    return invokers->gameManager;
}

void GameState::InitGamePlayers(std::span<const PlayerData> playersData) {
    // Empty seats stay in the list as null, so an index into Players is always the seat number.
    Players.assign(playersData.size(), nullptr);
    for (std::size_t seat = 0; seat < playersData.size(); ++seat) {
        const PlayerData& record = playersData[seat];
        if (record.type != PlayerTypeEnum::NOT_JOINED) {
            Players[seat] =
                std::make_shared<GamePlayer>(static_cast<int>(seat), record.team, record.type);
            LogUtils::Log(LOG_TAG,
                          fmt::format("InitGamePlayer {0}: {1}", seat, Players[seat]->ToString()));
        } else {
            LogUtils::Log(LOG_TAG, fmt::format("InitGamePlayer {0}: null", seat));
        }
    }
    // Cleared first, so a match without a local player does not keep the one from an earlier
    // setup.
    FirstLocalPlayer = nullptr;
    for (const auto& player : Players) {
        if (player && player->IsLocalPlayer()) {
            FirstLocalPlayer = player;
            break;
        }
    }
}

void GameState::InitGameData() {
    DurationSeconds = 0.0f;
    FirstTurnPlayerIndex = FindFirstJoinedPlayerIndex();
    CurrentPlayerTurn = FirstTurnPlayerIndex;
    GameCount = 1;
    RoundNum = 1;
    RollNum = 0;
}

void GameState::InitGameData(const GameData& customGameData) {
    InitGameData(customGameData.CurrentTurn, customGameData.RoundNum,
                 static_cast<float>(customGameData.DurationSecs));
}

void GameState::InitGameData(int currentPlayerTurn, int gameRoundNum, float durationSecs) {
    // The turn is taken over unchecked; CurrentPlayer answers null if it lies outside the seats.
    // The first-turn seat is not part of the input and is worked out from the occupied seats.
    CurrentPlayerTurn = currentPlayerTurn;
    RoundNum = gameRoundNum;
    DurationSeconds = durationSecs;
    FirstTurnPlayerIndex = FindFirstJoinedPlayerIndex();
    GameCount = 1;
    RollNum = 0;
}

void GameState::ResetGameData() {
    DurationSeconds = 0.0f;
    // Starts over with the seats as they are now: players removed earlier stay gone, and GameCount
    // and TurnCount keep their values.
    CurrentPlayerTurn = FirstTurnPlayerIndex;
    RoundNum = 1;
    RollNum = 0;
    for (const auto& player : Players) {
        if (player) {
            player->ResetRuntimeValues();
        }
    }
}

std::shared_ptr<GamePlayer> GameState::CurrentPlayer() const {
    if (CurrentPlayerTurn < 0 || CurrentPlayerTurn >= static_cast<int>(Players.size())) {
        return nullptr;
    }
    return Players[static_cast<std::size_t>(CurrentPlayerTurn)];
}

std::shared_ptr<GamePlayer> GameState::Player(core::TeamEnum team) const {
    // Team numbers start at 1 and seats at 0, so team 3 sits at index 2. A seat in range may still
    // be empty, and then the result is null.
    const int seat = core::ToInt(team) - 1;
    if (seat < 0 || seat >= static_cast<int>(Players.size())) {
        throw std::out_of_range("GameState::Player: team " + std::to_string(core::ToInt(team)) +
                                " has no seat");
    }
    return Players[static_cast<std::size_t>(seat)];
}

int GameState::FindFirstJoinedPlayerIndex() const {
    for (std::size_t seat = 0; seat < Players.size(); ++seat) {
        if (Players[seat]) {
            return static_cast<int>(seat);
        }
    }
    // Also the answer when no seat is occupied, so 0 alone does not prove that seat 0 has a
    // player.
    return 0;
}

int GameState::FindNextPlayerIndex() const {
    const int count = static_cast<int>(Players.size());
    // Starts behind the current seat and wraps around: with four seats, turn 2 and only seats 0
    // and 2 occupied, offset 1 finds seat 3 empty and offset 2 gives seat 0. The current seat
    // itself is never tried, but is returned when no other is occupied. With no seats the loop
    // does not run, so there is no division by zero.
    for (int offset = 1; offset < count; ++offset) {
        const int seat = (CurrentPlayerTurn + offset) % count;
        if (seat >= 0 && Players[static_cast<std::size_t>(seat)]) {
            return seat;
        }
    }
    return CurrentPlayerTurn;
}

void GameState::RemovePlayerFromGame(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(Players.size())) {
        throw std::out_of_range("GameState::RemovePlayerFromGame: seat " +
                                std::to_string(playerIndex) + " does not exist");
    }
    Players[static_cast<std::size_t>(playerIndex)] = nullptr;
    // The round only goes up when the turn reaches the first-turn seat, so that seat must be an
    // occupied one: if seat 0 leaves while 1 and 3 remain, it becomes 1. CurrentPlayerTurn is left
    // alone, so after the player on turn leaves, CurrentPlayer is null until another turn starts.
    FirstTurnPlayerIndex = FindFirstJoinedPlayerIndex();
}

bool GameState::IsLocalPlayerTurn() const {
    const auto player = CurrentPlayer();
    return player && player->IsLocalPlayer();
}

bool GameState::IsLocalPlayer(core::TeamEnum team) const {
    for (const auto& player : Players) {
        if (player && player->team == team) {
            return player->IsLocalPlayer();
        }
    }
    return false;
}

std::vector<core::TeamEnum> GameState::SeatTeams() const {
    std::vector<core::TeamEnum> teams;
    teams.reserve(Players.size());
    for (const auto& player : Players) {
        teams.push_back(player ? player->team : core::TeamEnum::UNKNOWN);
    }
    return teams;
}

GameState::TurnChange GameState::NextTurn() const {
    const int next = FindNextPlayerIndex();
    // With four occupied seats and first-turn seat 0, seat 3 in round 2 passes to seat 0 in round
    // 3. A player left alone gets every turn, and each one counts as a new round.
    return {next, next == FirstTurnPlayerIndex ? RoundNum + 1 : RoundNum};
}

void GameState::StartTurn(int seat, int round) {
    CurrentPlayerTurn = seat;
    RoundNum = round;
    RollNum = 0;
    ++TurnCount;
}

void GameState::printInfo() const {
    LogUtils::Log(
        fmt::format("{0}: FirstTurnPlayerIndex-{1},CurrentPlayerTurn-{2}, "
                    "GameRoundNum-{3}, GameCount-{4}",
                    "GameState", FirstTurnPlayerIndex, CurrentPlayerTurn, RoundNum, GameCount));
}

}  // namespace gallop::match

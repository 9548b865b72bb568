#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/team_enum.h"
#include "match/game_data.h"
#include "match/game_mode_enum.h"
#include "match/player_data.h"
#include "match/player_type_enum.h"

namespace gallop::match {

// The session carried from the menus into the game scene: the mode and one record per seat
// (seat index = team - 1).
class AppData {
  public:
    static constexpr int SEAT_COUNT = 4;

    AppData();

    int GameMinPlayerNumber = 2;
    GameModeEnum CurrentGameMode = GameModeEnum::SINGLE_OFFLINE;
    std::shared_ptr<GameData> CustomGameData;  // a layout or saved game to play from, or none
    std::vector<match::PlayerData> PlayerData;

    // Seat indices outside the seats throw std::out_of_range.
    void SetPlayerData(int playerIndexInGame, PlayerTypeEnum playerType, std::string playerName,
                       int avatar, bool masterClient, bool ready);
    void SetPlayerData(int playerIndexInGame, const match::PlayerData& playerData);
    void ClearPlayerData(int playerIndex);

    int CountJoinedTeam() const;
    int CountLocalPlayer() const;
    int CountBotPlayer() const;
    bool EnoughPlayTeam() const { return CountJoinedTeam() >= GameMinPlayerNumber; }
    bool IsOnlineGame() const { return CurrentGameMode == GameModeEnum::MULTI_ONLINE; }
    bool IsOfflineGame() const { return !IsOnlineGame(); }

    // A copy of the record of seat team - 1.
    match::PlayerData GetPlayerData(core::TeamEnum team) const;
    std::vector<match::PlayerData> JoinedPlayers() const;

    // The mode an offline session starts in: single-player with exactly one human on this
    // device, else multi-player. An online session stays online.
    void RefineGameMode();

  private:
    match::PlayerData& Seat(int playerIndex);
    const match::PlayerData& Seat(int playerIndex) const;
    int CountType(PlayerTypeEnum type) const;
};

}  // namespace gallop::match

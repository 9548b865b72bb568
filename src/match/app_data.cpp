/*
 * Keeps one record per seat and answers who sits where. The setters and GetPlayerData reach a
 * record through Seat, which checks the range, while the counts walk all seats and compare their
 * type. Seats count from 0 and teams from 1, so each conversion between them adds or takes away 1.
 */
#include "match/app_data.h"

#include <algorithm>
#include <stdexcept>

namespace gallop::match {

AppData::AppData() : PlayerData(SEAT_COUNT) {
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        PlayerData[static_cast<std::size_t>(seat)].team = static_cast<core::TeamEnum>(seat + 1);
    }
}

match::PlayerData& AppData::Seat(int playerIndex) {
    // Compared with the vector's real size, not SEAT_COUNT, because PlayerData is public and can
    // be resized.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(PlayerData.size())) {
        throw std::out_of_range("AppData: seat " + std::to_string(playerIndex) + " does not exist");
    }
    return PlayerData[static_cast<std::size_t>(playerIndex)];
}

const match::PlayerData& AppData::Seat(int playerIndex) const {
    // The other overload changes nothing itself, and its result leaves here as const.
    return const_cast<AppData*>(this)->Seat(playerIndex);
}

void AppData::SetPlayerData(int playerIndexInGame, PlayerTypeEnum playerType,
                            std::string playerName, int avatar, bool masterClient, bool ready) {
    match::PlayerData& seat = Seat(playerIndexInGame);
    seat.team = static_cast<core::TeamEnum>(playerIndexInGame + 1);
    seat.type = playerType;
    seat.name = std::move(playerName);
    seat.avatar = avatar;
    seat.masterClient = masterClient;
    seat.ready = ready;
}

void AppData::SetPlayerData(int playerIndexInGame, const match::PlayerData& playerData) {
    // The whole record is replaced, team included, so its team must be playerIndexInGame + 1 for
    // GetPlayerData to return a record that matches the team asked for.
    Seat(playerIndexInGame) = playerData;
}

void AppData::ClearPlayerData(int playerIndex) {
    Seat(playerIndex).Empty();
}

int AppData::CountType(PlayerTypeEnum type) const {
    return static_cast<int>(std::count_if(PlayerData.begin(), PlayerData.end(),
                                          [type](const auto& seat) { return seat.type == type; }));
}

int AppData::CountJoinedTeam() const {
    return static_cast<int>(PlayerData.size()) - CountType(PlayerTypeEnum::NOT_JOINED);
}

int AppData::CountLocalPlayer() const {
    return CountType(PlayerTypeEnum::LOCAL_PLAYER);
}

int AppData::CountBotPlayer() const {
    return CountType(PlayerTypeEnum::BOT);
}

match::PlayerData AppData::GetPlayerData(core::TeamEnum team) const {
    return Seat(core::ToInt(team) - 1);
}

std::vector<match::PlayerData> AppData::JoinedPlayers() const {
    std::vector<match::PlayerData> joined;
    std::copy_if(PlayerData.begin(), PlayerData.end(), std::back_inserter(joined),
                 [](const auto& seat) { return seat.IsJoined(); });
    return joined;
}

void AppData::RefineGameMode() {
    if (IsOnlineGame()) {
        return;
    }
    // A session with no local player, such as one with bots only, also becomes MULTI_OFFLINE.
    CurrentGameMode =
        CountLocalPlayer() == 1 ? GameModeEnum::SINGLE_OFFLINE : GameModeEnum::MULTI_OFFLINE;
}

}  // namespace gallop::match

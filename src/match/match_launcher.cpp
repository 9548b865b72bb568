/*
 * Seats an offline session from a seat list and opens a match on it. Start writes the seats into
 * AppData, gets the client into a room and then loads the game scene with the joined players, in
 * that order because the scene load is given what the seating produced. The object destroys itself
 * on success and on failure alike.
 */
#include "match/match_launcher.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "match/app_data.h"
#include "match/scene_navigation.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/room_options.h"

namespace gallop::match {

using framework::LogUtils;

// Takes one item per pass and cuts it off the front of the view. "human,none,bot" gives
// LOCAL_PLAYER, NOT_JOINED, BOT. Names must match exactly, so a space after a comma makes the item
// unknown.
std::optional<std::vector<PlayerTypeEnum>> MatchLauncher::ParseSeats(std::string_view text) {
    std::vector<PlayerTypeEnum> parsed;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (item == "human") {
            parsed.push_back(PlayerTypeEnum::LOCAL_PLAYER);
        } else if (item == "bot") {
            parsed.push_back(PlayerTypeEnum::BOT);
        } else if (item == "none") {
            parsed.push_back(PlayerTypeEnum::NOT_JOINED);
        } else {
            return std::nullopt;
        }
        // The last item has no comma. The break must come before the cut, because npos + 1 wraps
        // to 0 and the same item would be read forever.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    const auto taken = std::count_if(parsed.begin(), parsed.end(), [](PlayerTypeEnum type) {
        return type != PlayerTypeEnum::NOT_JOINED;
    });
    if (parsed.size() > match::AppData::SEAT_COUNT ||
        taken < match::AppData{}.GameMinPlayerNumber) {
        return std::nullopt;
    }
    return parsed;
}

void MatchLauncher::SeatSession(match::AppData& appData, const std::vector<PlayerTypeEnum>& seats) {
    appData.CurrentGameMode = GameModeEnum::SINGLE_OFFLINE;
    // Visits the seats beyond the list's end too, so players left from an earlier session are
    // cleared.
    for (int seat = 0; seat < AppData::SEAT_COUNT; ++seat) {
        const PlayerTypeEnum type = seat < static_cast<int>(seats.size())
                                        ? seats[static_cast<std::size_t>(seat)]
                                        : PlayerTypeEnum::NOT_JOINED;
        if (type == PlayerTypeEnum::NOT_JOINED) {
            appData.ClearPlayerData(seat);
        } else {
            const bool bot = type == PlayerTypeEnum::BOT;
            const std::string name = bot ? "Bot " + std::to_string(seat + 1) : "Player";
            appData.SetPlayerData(seat, type, name, bot ? BOT_AVATAR : PLAYER_AVATAR, seat == 0,
                                  true);
        }
    }
    // Comes last because the mode is worked out from the seats just written.
    appData.RefineGameMode();
}

bool MatchLauncher::EnsureLocalRoom() {
    net::RoomClient& client = net::Network::Client();
    if (client.InRoom()) {
        return true;
    }
    // The switch is tried only when the client is not offline yet; a refusal ends here without a
    // room.
    if (!client.OfflineMode() && !client.SetOfflineMode(true)) {
        LogUtils::Error(LOG_TAG, "the client is online and in no room: no match to open");
        return false;
    }
    net::RoomOptions options;
    options.MaxPlayers = ROOM_MAX_PLAYERS;
    client.CreateRoom("", options);
    // The room has to be entered by the time CreateRoom returns, since the answer is read at once.
    return client.InRoom();
}

void MatchLauncher::Start() {
    if (AppData == nullptr) {
        LogUtils::Error(LOG_TAG, "no AppData to seat the match in");
        engine::SceneObject::Destroy(&Object());
        return;
    }
    SeatSession(*AppData, seats);
    // With openScene off the room is not touched either. When no room can be had, the session
    // stays seated but no scene loads.
    if (openScene && EnsureLocalRoom()) {
        const std::vector<PlayerData> players = AppData->JoinedPlayers();
        SceneNavigation::LoadGameScene(players, AppData->CurrentGameMode);
    }
    engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::match

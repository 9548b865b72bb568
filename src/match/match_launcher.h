#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "match/player_type_enum.h"

namespace gallop::match {

class AppData;

// Opens a match without the menus: when it starts it seats the session, opens the device's
// local room in the room client's offline mode and loads the game scene through the versus
// screen, as a room does; the game screen then starts the match. With openScene off it only
// seats the session, for a start-up sequence that loads the scene itself. It goes once done.
class MatchLauncher : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MatchLauncher";
    static constexpr int ROOM_MAX_PLAYERS = 4;
    // Avatar indices: the bots' robot, and the profile's default face for a local player.
    static constexpr int BOT_AVATAR = 0;
    static constexpr int PLAYER_AVATAR = 2;

    // "human", "bot" or "none" per seat in team order, the rest empty ("human,bot,none,bot").
    // None for an unknown name, an empty item, more than four seats or fewer than two taken.
    static std::optional<std::vector<PlayerTypeEnum>> ParseSeats(std::string_view text);

    // Seats the session as the seat list says (bots and one local name), the mode refined
    // from the seats.
    static void SeatSession(match::AppData& appData, const std::vector<PlayerTypeEnum>& seats);
    // The device's private local room (the client switched to offline mode first), unless the
    // client is in a room already. False when the client is online and in no room.
    static bool EnsureLocalRoom();

    std::vector<PlayerTypeEnum> seats;
    match::AppData* AppData = nullptr;
    bool openScene = true;

  protected:
    void Start() override;
};

}  // namespace gallop::match

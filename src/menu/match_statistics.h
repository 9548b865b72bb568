#pragma once

#include <string>

#include "match/game_mode_enum.h"
#include "match/player_type_enum.h"

namespace gallop::menu {

// The profile's four match counters as the player sees them, and how the end of a match adds
// to them. The counters only grow; a match quit or restarted before its end counts nothing.
class MatchStatistics {
  public:
    struct Counts {
        int onlineWins = 0;
        int onlineMatches = 0;
        int offlineWins = 0;
        int offlineMatches = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    static Counts Load();

    // "0%" without a match; otherwise the single-precision quotient wins / matches, times 100
    // truncated toward zero, then "%" (2 of 3 shows 66%).
    static std::string WinPercentage(int wins, int matches);

    // A match that reached its end: one more match for its mode (online for MULTI_ONLINE,
    // offline for both offline modes) and one more win when the seat ranked first is a human
    // on this device (any human of a hot-seat match; in an online match only this device's
    // own player, the others being ONLINE_PLAYER here).
    static void CountFinishedMatch(match::GameModeEnum mode, match::PlayerTypeEnum winnerType);
};

}  // namespace gallop::menu

/*
 * Derives from a setup how many seats are taken, what type of player a seat has, which mode is
 * played and whether the setup can be played. EffectiveMode counts humans through PlayerTypeOf,
 * which must keep reading the raw mode, since asking EffectiveMode would recurse.
 */
#include "sim/match_setup.h"

#include <algorithm>

namespace gallop::sim {

using match::GameModeEnum;
using match::PlayerTypeEnum;

int MatchSetup::JoinedSeats() const {
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](SeatKind k) { return k != SeatKind::NONE; }));
}

PlayerTypeEnum MatchSetup::PlayerTypeOf(int seat) const {
    const SeatKind kind = seats.at(static_cast<std::size_t>(seat));
    if (kind == SeatKind::NONE) {
        return PlayerTypeEnum::NOT_JOINED;
    }
    // An unset mode compares unequal here, so the seat kind then decides.
    if (mode == GameModeEnum::MULTI_ONLINE) {
        return PlayerTypeEnum::LOCAL_PLAYER;
    }
    return kind == SeatKind::BOT ? PlayerTypeEnum::BOT : PlayerTypeEnum::LOCAL_PLAYER;
}

GameModeEnum MatchSetup::EffectiveMode() const {
    if (mode) {
        return *mode;
    }
    // Bot, bot, random, none gives one human and so single offline; four bots give zero and so
    // multi offline.
    int humans = 0;
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        humans += PlayerTypeOf(seat) == PlayerTypeEnum::LOCAL_PLAYER ? 1 : 0;
    }
    return humans == 1 ? GameModeEnum::SINGLE_OFFLINE : GameModeEnum::MULTI_OFFLINE;
}

// Stops at the first problem, so a setup with several reports one.
std::string MatchSetup::Validate() const {
    if (JoinedSeats() < 2) {
        return "a match needs at least two seats that are not 'none'";
    }
    if (launchCount < 1) {
        return "the launch count starts at 1";
    }
    if (throwCap < 1) {
        return "the throw cap must be positive";
    }
    return {};
}

}  // namespace gallop::sim

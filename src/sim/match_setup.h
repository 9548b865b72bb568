#pragma once

#include <array>
#include <optional>
#include <string>

#include "match/game_mode_enum.h"
#include "match/player_type_enum.h"
#include "sim/seat_kind.h"

namespace gallop::sim {

// What every simulated match of a run shares: who sits where, the mode and the launch count
// that the throw choice depends on.
struct MatchSetup {
    static constexpr int SEAT_COUNT = 4;
    static constexpr int DEFAULT_THROW_CAP = 20000;

    std::array<SeatKind, SEAT_COUNT> seats{SeatKind::BOT, SeatKind::BOT, SeatKind::BOT,
                                           SeatKind::BOT};
    // None: the game's own rule (single-player offline with exactly one human seat).
    std::optional<match::GameModeEnum> mode;
    int launchCount = 1;
    int throwCap = DEFAULT_THROW_CAP;

    int JoinedSeats() const;

    // Bots are the game's bots. The random and first policies stand in for humans on this
    // device, so the idle-throw help applies to them as it does to a person. Online, every
    // seat is a human on a device of its own.
    match::PlayerTypeEnum PlayerTypeOf(int seat) const;

    // The mode the match is played in.
    match::GameModeEnum EffectiveMode() const;

    // An empty text when the setup can be played, else what is wrong with it.
    std::string Validate() const;
};

}  // namespace gallop::sim

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dice_data.h"
#include "net/match_start.h"

namespace gallop::net {

// A refereed match as it stands, sent to a player that rejoined ("matchState"): enough to
// put the board, the turn and the clock where the referee has them and play on in step.
struct MatchState {
    // What the seat on turn does next.
    enum class Phase {
        THROW,     // it is to throw
        MOVE,      // a move is due for `dice`
        TURN_END,  // the move was made; a continue or a new turn is due
    };
    static constexpr int NO_PIECE = -1;
    // Far more than any match: the referee ends a match long before.
    static constexpr std::size_t MAX_THROWS = 1000000;

    std::string commitment;
    std::vector<MatchStart::Seat> seats;
    int firstSeat = 0;
    int graceSeconds = 0;
    int turn = 0;
    int round = 1;
    int rollNum = 0;
    double matchSeconds = 0.0;
    Phase phase = Phase::THROW;
    // The last throw, when the phase is MOVE or TURN_END.
    std::optional<core::DiceData> dice;
    // Per team in seat order (red, blue, yellow, green), its four pieces' positions as the core
    // board numbers them; NO_PIECE for a piece off the board (an empty seat, a leaver's team).
    std::array<std::array<int, 4>, 4> board{};
    // Every throw of the match so far, in order.
    std::vector<core::DiceData> throws;
    std::string rejoinToken;

    static std::string_view PhaseName(Phase phase);
    // As MatchStart::FromJson.
    static std::optional<MatchState> FromJson(const nlohmann::json& message, std::string& problem);
};

}  // namespace gallop::net

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/team_enum.h"
#include "match/game_data.h"

namespace gallop::match {

// A refereed online match as it stands, as the referee sends it to a player who takes its seat
// again ("matchState"): the board, who holds which seat, whose turn, the round, the extra throws
// of the turn, the match time, what the turn waits for, the dice commitment and every throw so
// far. Parsed and checked here; the game scene starts from it (ToGameData, the saved-game path)
// or a running scene takes it over (GameManager).
struct MatchSnapshot {
    static constexpr std::string_view LOG_TAG = "MatchSnapshot";

    // What the turn waits for.
    enum class Phase {
        THROW,     // the seat on turn throws
        MOVE,      // a move is due for Dice
        TURN_END,  // the move was made; an extra throw or the next turn is due
    };
    static std::string_view ToString(Phase phase);

    struct Seat {
        int seat = 0;
        int actor = 0;
        friend bool operator==(const Seat&, const Seat&) = default;
    };

    std::string Commitment;
    std::vector<Seat> Seats;  // the seats still played, in seat order
    int Turn = 0;
    int Round = 1;
    int RollNum = 0;
    float MatchSeconds = 0.0f;
    Phase TurnPhase = Phase::THROW;
    std::optional<core::DiceData> Dice;  // the throw of the turn, in MOVE and TURN_END
    core::Board::PositionArray Cells{};
    std::vector<core::DiceData> Throws;
    std::string RejoinToken;

    // The message's fields checked: seats 0..3 once each and the turn among them, a round from
    // 1, dice 1..6, one board entry per seat (four cells, -1 for a piece off the board) that
    // holds the seated teams' pieces only, each where play can put it. Anything else gives none
    // and a log line naming the field.
    static std::optional<MatchSnapshot> Parse(const nlohmann::json& message);

    // The seat played by this actor, or -1.
    int SeatOfActor(int actor) const;
    bool HasSeat(int seat) const;
    // The teams of the seats in seat order, UNKNOWN for an empty seat.
    std::vector<core::TeamEnum> SeatTeams() const;
    // The board, turn, round and whole seconds as a saved game, which the game scene installs.
    GameData ToGameData() const;
};

}  // namespace gallop::match

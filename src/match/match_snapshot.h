#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/team_enum.h"
#include "match/game_data.h"
#include "net/match_state.h"

namespace gallop::match {

// A refereed online match as it stands, as the referee sends it to a player who takes its seat
// again: the received state, checked as a match this game can play, with its board as the 96
// cells of the core board. The game scene starts from it (ToGameData, the saved-game path) or a
// running scene takes it over (GameManager::ApplySnapshot).
struct MatchSnapshot {
    static constexpr std::string_view LOG_TAG = "MatchSnapshot";

    net::MatchState State;
    core::Board::PositionArray Cells{};

    // The turn at a seat that plays, and a board of the seated teams' pieces only, each on its
    // own cell and where play can put it, no team already won (the checks of a saved board).
    // Anything else gives none and a log line.
    static std::optional<MatchSnapshot> FromState(const net::MatchState& state);

    // The seat played by this actor, or -1.
    int SeatOfActor(int actor) const;
    bool HasSeat(int seat) const;
    // The teams of the seats in seat order, UNKNOWN for an empty seat.
    std::vector<core::TeamEnum> SeatTeams() const;
    // The board, turn, round and whole seconds as a saved game, which the game scene installs.
    GameData ToGameData() const;
};

}  // namespace gallop::match

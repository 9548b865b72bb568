/*
 * Turns the match state sent by the referee into a board this game can play, or refuses it with a
 * log line. FromState lays each seat's pieces onto the cells and then puts the whole board through
 * GameData's saved-board checks. ToGameData writes the same cells out as a saved game, so a
 * checked snapshot can start a scene.
 */
#include "match/match_snapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/enum_utils.h"
#include "framework/log_utils.h"
#include "framework/string_utils.h"
#include "match/app_data.h"

namespace gallop::match {

using framework::LogUtils;

std::optional<MatchSnapshot> MatchSnapshot::FromState(const net::MatchState& state) {
    const auto refuse = [](const std::string& why) -> std::optional<MatchSnapshot> {
        LogUtils::Warning(LOG_TAG, "The match state cannot be played: " + why);
        return std::nullopt;
    };
    MatchSnapshot snapshot;
    snapshot.State = state;
    if (!snapshot.HasSeat(state.turn)) {
        return refuse(fmt::format("the turn is at seat {}, which nobody holds", state.turn));
    }
    // The test for a taken cell below compares with 0, so it relies on the empty value being 0.
    snapshot.Cells.fill(core::Board::PIECE_EMPTY_VALUE);
    for (std::size_t seat = 0; seat < state.board.size(); ++seat) {
        // Position i of a seat belongs to piece i of that seat's team, so the order of TeamPieces
        // decides which piece lands where.
        const auto& pieces =
            core::EnumUtils::TeamPieces(core::EnumUtils::TeamEnumFromOrder(static_cast<int>(seat)));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int position = state.board[seat][i];
            // A piece that is off the board is no error and takes no cell, so it is sorted out
            // before the range test.
            if (position == net::MatchState::NO_PIECE) {
                continue;
            }
            // The range comes first because it guards the array access: -1 cast to size_t would
            // index far outside the cells.
            if (position < 0 || position >= core::Board::TOTAL_POSITIONS ||
                snapshot.Cells[static_cast<std::size_t>(position)] != 0) {
                return refuse(fmt::format("two pieces on cell {}", position));
            }
            snapshot.Cells[static_cast<std::size_t>(position)] = core::ToInt(pieces[i]);
        }
    }
    // Checked in the text form that ToGameData also writes.
    const std::string text = framework::StringUtils::StringFromIntArray(snapshot.Cells);
    const auto decoded = GameData::DecodeBoardState(text);
    // Catches what the loop cannot see, such as pieces of a team whose seat nobody holds.
    if (!decoded || !GameData::FitsSeats(*decoded, snapshot.SeatTeams())) {
        return refuse("the board is not one of its seats' teams");
    }
    return snapshot;
}

int MatchSnapshot::SeatOfActor(int actor) const {
    const auto found =
        std::find_if(State.seats.begin(), State.seats.end(),
                     [actor](const net::MatchStart::Seat& s) { return s.actor == actor; });
    return found != State.seats.end() ? found->seat : -1;
}

bool MatchSnapshot::HasSeat(int seat) const {
    return std::any_of(State.seats.begin(), State.seats.end(),
                       [seat](const net::MatchStart::Seat& s) { return s.seat == seat; });
}

std::vector<core::TeamEnum> MatchSnapshot::SeatTeams() const {
    // Indexed by seat: with seats 0 and 2 held, entries 1 and 3 stay UNKNOWN.
    std::vector<core::TeamEnum> teams(static_cast<std::size_t>(AppData::SEAT_COUNT),
                                      core::TeamEnum::UNKNOWN);
    for (const net::MatchStart::Seat& s : State.seats) {
        if (s.seat >= 0 && s.seat < AppData::SEAT_COUNT) {
            teams[static_cast<std::size_t>(s.seat)] = core::EnumUtils::TeamEnumFromOrder(s.seat);
        }
    }
    return teams;
}

GameData MatchSnapshot::ToGameData() const {
    GameData data;
    // Clamped before the cast, since converting a double outside int's range is undefined. 83.7
    // becomes 83 and -2.0 becomes 0.
    const double seconds =
        std::clamp(State.matchSeconds, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    data.SetData(framework::StringUtils::StringFromIntArray(Cells), State.turn, State.round,
                 static_cast<int>(seconds));
    return data;
}

}  // namespace gallop::match

/*
 * Rebuilds a running match from a "matchState" message, refusing the whole message at the first
 * field that fails. FromJson takes the seats and timing first, then the phase, which decides
 * whether dice must be present, and last the board, the throws and the rejoin token. The state is
 * a local returned only at the end, so a failure never hands out a half-filled one.
 */
#include "net/match_state.h"

#include <fmt/format.h>

#include <limits>

#include "net/match_fields.h"

namespace gallop::net {

using nlohmann::json;

namespace {

constexpr int LAST_POSITION = 95;

// Expects four entries even when fewer seats are taken; the shape is checked before any indexing,
// because operator[] on a const json array does no bounds check.
std::optional<std::array<std::array<int, 4>, 4>> Board(const json& message, std::string& problem) {
    const auto found = message.find("board");
    if (found == message.end() || !found->is_array() || found->size() != 4) {
        problem = "'board' is not four teams";
        return std::nullopt;
    }
    std::array<std::array<int, 4>, 4> board{};
    for (std::size_t team = 0; team < 4; ++team) {
        const json& pieces = (*found)[team];
        // Filled before the entry is looked at, so a skipped team keeps NO_PIECE. The zeros from
        // the initializer would read as four pieces on position 0.
        board[team].fill(MatchState::NO_PIECE);
        // An empty seat has no pieces to list.
        if (pieces.is_null() || (pieces.is_array() && pieces.empty())) {
            continue;
        }
        if (!pieces.is_array() || pieces.size() != 4) {
            problem = fmt::format("'board' team {} is not four positions", team);
            return std::nullopt;
        }
        for (std::size_t piece = 0; piece < 4; ++piece) {
            const json& cell = pieces[piece];
            // Anything but an integer becomes -2, one below NO_PIECE, so the single range check
            // below refuses wrong types too: -1 and 95 pass, while -2, 96, 3.0 and "3" do not.
            const auto position = cell.is_number_integer() ? cell.get<std::int64_t>() : -2;
            if (position < MatchState::NO_PIECE || position > LAST_POSITION) {
                problem = fmt::format("'board' team {} piece {} is not a position", team, piece);
                return std::nullopt;
            }
            board[team][piece] = static_cast<int>(position);
        }
    }
    return board;
}

}  // namespace

std::string_view MatchState::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::THROW:
            return "throw";
        case Phase::MOVE:
            return "move";
        case Phase::TURN_END:
            return "turnEnd";
    }
    // Reached only by a value outside the three enumerators; the switch returns for each of them.
    return "throw";
}

std::optional<MatchState> MatchState::FromJson(const json& message, std::string& problem) {
    MatchState state;
    auto commitment = MatchFields::Hex256(message, "commitment", problem);
    // Each read in these chains runs only if the one before it succeeded, so problem keeps the
    // first failure and testing the last result covers the whole chain. Here a missing commitment
    // leaves seats empty, which makes dereferencing both safe after one check.
    auto seats = commitment ? MatchFields::Seats(message, problem) : std::nullopt;
    if (!seats) {
        return std::nullopt;
    }
    state.commitment = std::move(*commitment);
    state.seats = std::move(*seats);
    const auto firstSeat = MatchFields::Int(message, "firstSeat", 0, 3, problem);
    const auto grace = firstSeat ? MatchFields::Int(message, "graceSeconds", 0,
                                                    std::numeric_limits<int>::max(), problem)
                                 : std::nullopt;
    if (!grace) {
        return std::nullopt;
    }
    state.firstSeat = *firstSeat;
    state.graceSeconds = *grace;
    const auto turn = MatchFields::Int(message, "turn", 0, 3, problem);
    const auto round =
        turn ? MatchFields::Int(message, "round", 1, std::numeric_limits<int>::max(), problem)
             : std::nullopt;
    const auto rollNum =
        round ? MatchFields::Int(message, "rollNum", 0, std::numeric_limits<int>::max(), problem)
              : std::nullopt;
    const auto seconds = rollNum ? MatchFields::Number(message, "matchSeconds", 0.0,
                                                       std::numeric_limits<double>::max(), problem)
                                 : std::nullopt;
    // The conditions test whether a value is present, not whether it is nonzero: turn 0, rollNum 0
    // and matchSeconds 0.0 all let the chain go on.
    const auto phaseName =
        seconds ? MatchFields::Text(message, "phase", 16, problem) : std::nullopt;
    if (!phaseName) {
        return std::nullopt;
    }
    bool phaseKnown = false;
    // Compares with PhaseName's own spellings, so a new phase has to be added to this list as well
    // as to that switch to be accepted.
    for (const Phase phase : {Phase::THROW, Phase::MOVE, Phase::TURN_END}) {
        if (*phaseName == PhaseName(phase)) {
            state.phase = phase;
            phaseKnown = true;
        }
    }
    if (!phaseKnown) {
        problem = fmt::format("'phase' {} is none of throw, move, turnEnd", *phaseName);
        return std::nullopt;
    }
    state.turn = *turn;
    state.round = *round;
    state.rollNum = *rollNum;
    state.matchSeconds = *seconds;
    // In the THROW phase a "dice" field is ignored and state.dice stays empty.
    if (state.phase != Phase::THROW) {
        const auto dice = message.find("dice");
        if (dice == message.end()) {
            problem = "no field 'dice' in a phase after the throw";
            return std::nullopt;
        }
        state.dice = MatchFields::Dice(*dice, problem);
        if (!state.dice) {
            return std::nullopt;
        }
    }
    auto board = Board(message, problem);
    if (!board) {
        return std::nullopt;
    }
    state.board = *board;
    auto throws = MatchFields::Throws(message, "throws", MAX_THROWS, problem);
    if (!throws) {
        return std::nullopt;
    }
    state.throws = std::move(*throws);
    auto token = MatchFields::Text(message, "rejoinToken", MatchFields::MAX_TOKEN_LENGTH, problem);
    if (!token) {
        return std::nullopt;
    }
    state.rejoinToken = std::move(*token);
    return state;
}

}  // namespace gallop::net

/*
 * Plays one match to a win or to the throw cap and gathers its result. Play builds the random
 * source, dice, players and board from the seed and the setup, then loops: choose the dice, list
 * the moves, pick and apply one, tell the observer, and keep or pass the turn. This working state
 * is local to the call, which lets MatchRunner's workers share one simulator.
 */
#include "sim/match_simulator.h"

#include <stdexcept>

#include "core/dice_roll_utils.h"
#include "core/enum_utils.h"
#include "core/random_source.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/throw_chooser.h"

namespace gallop::sim {

using core::Board;
using core::MoveList;
using core::PieceMovementDto;
using match::GameModeEnum;

namespace {

constexpr std::string_view LOG_TAG = "MatchSimulator";

// Needs at least one move, because the front is read without a check; Play calls it just for a
// non-empty list.
PieceMovementDto ChooseMove(SeatKind kind, Board& board, const MoveList& moves,
                            core::RandomSource& random, const match::GamePlayer& player) {
    switch (kind) {
        case SeatKind::BOT:
            return player.FindBestMove(board, moves);
        case SeatKind::RANDOM:
            return moves[static_cast<std::size_t>(random.Next(static_cast<int>(moves.size())))];
        case SeatKind::FIRST:
        case SeatKind::NONE:
            break;
    }
    return moves.front();
}

}  // namespace

MatchSimulator::MatchSimulator(MatchSetup setup) : setup(setup) {
    // The parameter hides the member of the same name, hence this->. A setup that fails Validate
    // never yields a simulator.
    const std::string problem = this->setup.Validate();
    if (!problem.empty()) {
        throw std::invalid_argument(problem);
    }
}

MatchResult MatchSimulator::Play(std::uint64_t seed, const Observer& observer) const {
    // The same source is handed to the dice setup and later to ChooseMove, so adding or reordering
    // draws changes the match that a seed gives.
    core::RandomSource random(seed);
    core::DiceRollUtils diceRoll(random);
    diceRoll.InitRandomRollData(random);
    match::ThrowChooser chooser(diceRoll, std::string(LOG_TAG));

    match::AppData appData;
    for (int seat = 0; seat < MatchSetup::SEAT_COUNT; ++seat) {
        appData.SetPlayerData(seat, setup.PlayerTypeOf(seat),
                              std::string(ToString(setup.seats[seat])), 0, false, true);
    }
    appData.CurrentGameMode = setup.EffectiveMode();
    const GameModeEnum mode = appData.CurrentGameMode;
    const bool online = mode == GameModeEnum::MULTI_ONLINE;

    match::GameState state;
    state.InitGamePlayers(appData.PlayerData);
    state.InitGameData();
    const auto seatTeams = state.SeatTeams();
    Board board(seatTeams);

    MatchResult result;
    // The cap is tested before a throw: a cap of 1 still allows one, and a win on the last allowed
    // throw counts as finished.
    while (result.throws < setup.throwCap) {
        const auto player = state.CurrentPlayer();
        const core::DiceData dice = chooser.ChooseThrow(mode, state, board, setup.launchCount);
        ++result.throws;

        const MoveList moves = board.GenerateAvailableMoves(player->team, dice.Dice1, dice.Dice2);
        // Runs for throws without a move too, and before the move is applied.
        match::ThrowChooser::UpdateIdleCount(*player, !moves.empty(), online);

        bool won = false;
        std::optional<core::PieceMoveResultDto> applied;
        if (!moves.empty()) {
            const PieceMovementDto move =
                ChooseMove(setup.seats[static_cast<std::size_t>(player->playerIndex)], board, moves,
                           random, *player);
            applied = board.MakeMove(move);
            // The move came from this board's own list, so a refusal means that generation and
            // MakeMove disagree; the match is abandoned rather than counted.
            if (!applied) {
                throw std::logic_error("the board refused a generated move: " + move.ToString());
            }
            if (applied->HasKick()) {
                ++player->KickingCount;
                const auto victim =
                    state.Player(core::EnumUtils::TeamOfPiece(applied->kickedPiece));
                if (victim) {
                    ++victim->KickedCount;
                }
            }
            // The short circuit asks IsWin just after a move that finishes a piece or raises its
            // finish order; a throw without a move leaves won false.
            won = (move.IsFinishMove() || move.IsIncreaseFinishOrderMove()) &&
                  board.IsWin(player->team);
        }
        // Comes before the turn advances, so seat and round are those of this throw. The event
        // points at locals of Play, so an observer must copy what it wants to keep.
        if (observer) {
            observer({state.CurrentPlayerTurn, state.RoundNum, dice, moves,
                      applied ? &*applied : nullptr, board});
        }
        // Tested before the roll-again rule, so a winning throw ends the match even if its dice
        // would grant another.
        if (won) {
            result.finished = true;
            result.winnerSeat = player->playerIndex;
            break;
        }
        if (dice.IsRollAgain()) {
            state.ContinueTurn();
        } else {
            const auto next = state.NextTurn();
            state.StartTurn(next.seat, next.round);
        }
    }

    result.rounds = state.RoundNum;
    result.ranking = board.PlayTeamsOrder();
    // Filled for capped matches too. If the ranking holds the teams of seats 2 and 0, place
    // becomes {2, 0, 1, 0}: seats that are not ranked keep 0.
    for (std::size_t rank = 0; rank < result.ranking.size(); ++rank) {
        const int seat = core::EnumUtils::IndexOfTeam(result.ranking[rank]);
        result.place[static_cast<std::size_t>(seat)] = static_cast<int>(rank) + 1;
    }
    for (const auto& player : state.Players) {
        if (player) {
            const auto seat = static_cast<std::size_t>(player->playerIndex);
            result.kicksMade[seat] = player->KickingCount;
            result.kicksSuffered[seat] = player->KickedCount;
        }
    }
    return result;
}

}  // namespace gallop::sim

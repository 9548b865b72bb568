#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/random_source.h"

namespace gallop::core::testing {

// A board of the given teams with every piece in its yard, then the listed pieces placed on the
// listed cells (taken out of their yard cells).
inline Board MakeBoard(std::initializer_list<std::pair<PieceEnum, int>> placed,
                       std::vector<TeamEnum> teams = {TeamEnum::RED, TeamEnum::BLUE,
                                                      TeamEnum::YELLOW, TeamEnum::GREEN}) {
    Board board(teams);
    for (const auto& [piece, cell] : placed) {
        board.ChangePiecePosition(board.PositionOfPiece(piece), cell);
    }
    return board;
}

// A position reached by play: from the yards, `throws` throws with uniformly chosen legal
// moves, turns passing as in a match. Every piece stands where the rules can put it.
inline Board PlayedBoard(std::uint64_t seed, int throws) {
    RandomSource random(seed);
    Board board;
    int seat = 0;
    for (int i = 0; i < throws; ++i) {
        const auto team = static_cast<TeamEnum>(seat + 1);
        const DiceData dice(random.Range(1, 7), random.Range(1, 7));
        const auto moves = board.GenerateAvailableMoves(team, dice.Dice1, dice.Dice2);
        if (!moves.empty()) {
            board.MakeMove(
                moves[static_cast<std::size_t>(random.Next(static_cast<int>(moves.size())))]);
            if (board.IsWin(team)) {
                break;
            }
        }
        if (!dice.IsRollAgain()) {
            seat = (seat + 1) % 4;
        }
    }
    return board;
}

}  // namespace gallop::core::testing

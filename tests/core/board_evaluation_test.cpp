/*
 * Checks how positions are scored and how the best of several moves is chosen, with exact numbers
 * on small hand-made boards and general rules on seeded played boards. The expected values lean on
 * each other: a choice between moves follows from the board totals, and those follow from the
 * per-piece scores. Changing one weight can therefore shift several numbers here.
 */
#include "core/board_evaluation.h"

#include <gtest/gtest.h>

#include "core/enum_utils.h"
#include "support/board_fixtures.h"

namespace gallop::core {
namespace {

using enum PieceEnum;
using testing::MakeBoard;
using testing::PlayedBoard;
using M = PieceMovementDto;

const std::vector<TeamEnum> RED_AND_BLUE = {TeamEnum::RED, TeamEnum::BLUE};

// A list of one comes back as it is, while an empty list throws, so a caller must handle a player
// without moves before asking.
TEST(BoardEvaluationTest, ASingleMoveIsReturnedWithoutScoring) {
    Board board = MakeBoard({{R1, 10}});
    const MoveList only = {M::CreateNormalMove(R1, 10, 11)};
    EXPECT_EQ(BoardEvaluation::BestMove(board, only), only.front());
    EXPECT_THROW(BoardEvaluation::BestMove(board, MoveList{}), std::invalid_argument);
}

TEST(BoardEvaluationTest, PieceOnItsDoorScoresTheDoorBonus) {
    Board board = MakeBoard({{R1, 50}}, RED_AND_BLUE);
    const auto moves = board.GenerateAvailableMoves(TeamEnum::RED, 3, 2);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(BoardEvaluation::BestMove(board, moves), M::CreateNormalMove(R1, 50, 55));
    board.MakeMove(moves.front());
    EXPECT_EQ(BoardEvaluation::ScoreOfPosition(board, TeamEnum::RED, 55), 235);
    EXPECT_EQ(BoardEvaluation::BonusScoreReachingFinishDoor(board, TeamEnum::RED, 55), 20);
}

TEST(BoardEvaluationTest, ActivationBeatsTheLowestLadderCell) {
    Board board = MakeBoard({{R1, 50}}, RED_AND_BLUE);
    const auto moves = board.GenerateAvailableMoves(TeamEnum::RED, 6, 6);
    ASSERT_EQ(moves.size(), 4u);
    const auto before = board.Positions();
    // The first three moves each total 310 and the fourth 156, the score of the lowest ladder
    // cell, so the choice must fall on one of the three. Each move is undone before the next is
    // made, or the totals would build on a changed board.
    for (std::size_t i = 0; i < 3; ++i) {
        auto result = board.MakeMove(moves[i]);
        EXPECT_EQ(BoardEvaluation::EvaluateBoard(board, TeamEnum::RED), 310);
        board.UndoMove(*result);
    }
    auto ladder = board.MakeMove(moves[3]);
    EXPECT_EQ(BoardEvaluation::EvaluateBoard(board, TeamEnum::RED), 156);
    board.UndoMove(*ladder);
    EXPECT_EQ(BoardEvaluation::BestMove(board, moves), moves[0]) << "ties keep the first";
    EXPECT_EQ(board.Positions(), before);
}

TEST(BoardEvaluationTest, Bonuses) {
    // Yellow 8 steps ahead earns red 7, but an enemy 1 step ahead earns nothing. Blue's door is
    // 13, so from 25 it still has 13 + 56 - 25 = 44 steps to go, and chasing it earns 0.
    const Board chase = MakeBoard({{R1, 0}, {Y1, 8}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfChasingEnemy(chase, TeamEnum::RED, 0), 7);
    const Board farFromDoor = MakeBoard({{R1, 20}, {B1, 25}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfChasingEnemy(farFromDoor, TeamEnum::RED, 20), 0)
        << "the blue piece is 44 steps from its door";
    const Board tooClose = MakeBoard({{R1, 20}, {Y1, 21}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfChasingEnemy(tooClose, TeamEnum::RED, 20), 0);

    // A teammate 10 ahead earns 18 and one 5 ahead earns nothing. From its own door a lone piece's
    // forward search comes round to itself, and that result must not count as a teammate.
    const Board pair = MakeBoard({{R1, 20}, {R2, 30}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfStickTogether(pair, TeamEnum::RED, 20), 18);
    const Board near = MakeBoard({{R1, 20}, {R2, 25}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfStickTogether(near, TeamEnum::RED, 20), 0);
    const Board alone = MakeBoard({{R1, 55}});
    EXPECT_EQ(BoardEvaluation::BonusScoreOfStickTogether(alone, TeamEnum::RED, 55), 0)
        << "a piece is not its own teammate";
}

TEST(BoardEvaluationTest, LadderCellsAndFinishBonuses) {
    const int expected[] = {156, 226, 296, 316, 326, 336};
    const Board board;
    // Blue's ladder is cells 78 to 83. The score rises by 70, 70, 20, 10 and 10, so each step up
    // still pays. The cells are empty here: the score follows from team and cell, not from the
    // occupant.
    for (int order = 0; order < 6; ++order) {
        EXPECT_EQ(BoardEvaluation::ScoreOfPosition(board, TeamEnum::BLUE, 78 + order),
                  expected[order]);
    }
    EXPECT_EQ(BoardEvaluation::BonusScoreOfFinishPosition(9), -80);
    EXPECT_EQ(BoardEvaluation::BonusScoreOfFinishPosition(-1), -80);
    EXPECT_EQ(BoardEvaluation::ScoreOfPosition(board, TeamEnum::BLUE, 60), 0) << "yard";
}

TEST(BoardEvaluationTest, OpponentsCountDouble) {
    const Board board = MakeBoard({{R1, 4}, {B1, 40}});
    const int red = BoardEvaluation::ScoreOfPosition(board, TeamEnum::RED, 4);
    const int blue = BoardEvaluation::ScoreOfPosition(board, TeamEnum::BLUE, 40);
    // The two views do not cancel out: together they make -(red + blue), because each side doubles
    // the other's pieces.
    EXPECT_EQ(BoardEvaluation::EvaluateBoard(board, TeamEnum::RED), red - 2 * blue);
    EXPECT_EQ(BoardEvaluation::EvaluateBoard(board, TeamEnum::BLUE), blue - 2 * red);
}

// The board evaluation takes a shortcut through the occupied squares; it must agree with the
// square-by-square definition on every position play can reach.
TEST(BoardEvaluationTest, EvaluationAgreesWithThePerPieceScoresOnPlayedBoards) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        const Board board = PlayedBoard(seed, static_cast<int>(seed % 250));
        for (const TeamEnum team : board.PlayTeams()) {
            int expected = 0;
            for (int cell = 0; cell < Board::TOTAL_POSITIONS; ++cell) {
                const int piece = board.CurrentPieceAtPosition(cell);
                if (piece == 0 || Board::IsHomePosition(cell)) {
                    continue;
                }
                const TeamEnum pieceTeam = EnumUtils::TeamOfPiece(piece);
                const int score = BoardEvaluation::ScoreOfPosition(board, pieceTeam, cell);
                expected += pieceTeam == team ? score : -2 * score;
            }
            ASSERT_EQ(BoardEvaluation::EvaluateBoard(board, team), expected)
                << "seed " << seed << " team " << ToInt(team);
        }
    }
}

TEST(BoardEvaluationTest, BestMoveLeavesTheBoardAsItWasKicksIncluded) {
    int kicksTried = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Board board = PlayedBoard(seed, 150);
        const auto before = board.Positions();
        for (const TeamEnum team : board.PlayTeams()) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                for (int d2 = d1; d2 <= 6; ++d2) {
                    const auto moves = board.GenerateAvailableMoves(team, d1, d2);
                    if (moves.empty()) {
                        continue;
                    }
                    for (const auto& move : moves) {
                        // An occupied destination counts as a kick. Undoing such a move has to
                        // restore two pieces instead of one, and the count checked at the end
                        // proves that the loop really met enough of them.
                        kicksTried += board.HasPieceAtPosition(move.toPosition) ? 1 : 0;
                    }
                    const auto best = BoardEvaluation::BestMove(board, moves);
                    EXPECT_NE(std::find(moves.begin(), moves.end(), best), moves.end());
                    ASSERT_EQ(board.Positions(), before) << "seed " << seed;
                }
            }
        }
    }
    EXPECT_GT(kicksTried, 50);
}

}  // namespace
}  // namespace gallop::core

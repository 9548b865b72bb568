/*
 * Checks the core rules of the board game on Board objects: which moves a throw gives, how a move
 * is applied and undone, which chosen moves are accepted, and how teams score and rank.
 * Hand-placed positions pin down single rules, while boards from PlayedBoard, one per seed, carry
 * the checks over many throws. The cell numbers are the track from 0 to 55, the yard cells from 56
 * to 71 with one per piece, and four ladders of six rungs from 72 to 95. A square-by-square walk
 * near the end serves as the reference for generated track moves, so a change to those rules has
 * to be made there too.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "core/board.h"
#include "core/board_utils.h"
#include "core/dice_data.h"
#include "support/board_fixtures.h"

namespace gallop::core {
namespace {

using enum PieceEnum;
using testing::MakeBoard;
using testing::PlayedBoard;
using M = PieceMovementDto;

// One position, one throw and the complete answer expected from it. Pieces not named in placed
// stay on their yard cells, which is why many rows with a double also list activations for the
// other pieces of the team.
struct MovesCase {
    const char* name;
    std::vector<std::pair<PieceEnum, int>> placed;
    TeamEnum team;
    int dice1;
    int dice2;
    // Order is part of the expectation: a ladder climb comes first, then the activations, then the
    // moves from the track, as LadderClimbOnAnyDouble and BlueFromItsDoorAfterTheActivations show.
    MoveList expected;
};

// Each table row becomes a test of its own, named by the row's name field. GoogleTest needs those
// names to be unique and made of letters, digits or underscores.
class GenerateMovesTest : public ::testing::TestWithParam<MovesCase> {};

TEST_P(GenerateMovesTest, ListsTheLegalMovesInOrder) {
    const MovesCase& c = GetParam();
    Board board(
        std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN});
    for (const auto& [piece, cell] : c.placed) {
        // ChangePiecePosition goes from cell to cell, so the piece's present cell is looked up
        // first; for R1 on a new board that is 56.
        board.ChangePiecePosition(board.PositionOfPiece(piece), cell);
    }
    const MoveList moves = board.GenerateAvailableMoves(c.team, c.dice1, c.dice2);
    // Ends the test on a length mismatch, because the loop indexes expected by the positions of
    // moves and would read past its end if too many moves came back.
    ASSERT_EQ(moves.size(), c.expected.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i], c.expected[i]) << "move " << i << ": " << moves[i].ToString();
    }
}

const TeamEnum RED = TeamEnum::RED;
const TeamEnum BLUE = TeamEnum::BLUE;

// Red turns off the track after its door on 55, so from 50 a throw of 3 and 5 takes five steps to
// 55 and three more to rung 74. With 6 and 6 the twelfth step would need a seventh rung, which
// leaves the half move to 72. A climb goes up one rung and takes a double or a total equal to the
// new rung's number counted from one: 1 and 2 lead from 73 to 74, the third rung. Activation takes
// a double or a 6 with a 1; 2 and 5 have the same total but give none.
INSTANTIATE_TEST_SUITE_P(
    Rules, GenerateMovesTest,
    ::testing::Values(
        MovesCase{
            "FinishMoveOntoTheLadder", {{R1, 50}}, RED, 3, 5, {M::CreateFinishMove(R1, 50, 74)}},
        MovesCase{"DoubleTooLongGivesTheHalfMoveAfterActivations",
                  {{R1, 50}},
                  RED,
                  6,
                  6,
                  {M::CreateActivateMove(R2, 57, 0), M::CreateActivateMove(R3, 58, 0),
                   M::CreateActivateMove(R4, 59, 0), M::CreateFinishMove(R1, 50, 72)}},
        MovesCase{
            "FromTheDoorUpTheLadder", {{R1, 55}}, RED, 2, 4, {M::CreateFinishMove(R1, 55, 77)}},
        MovesCase{"PastTheTopOfTheLadder", {{R1, 55}}, RED, 3, 4, {}},
        MovesCase{"OwnLadderPieceBlocksTheWay", {{R1, 54}, {R2, 72}}, RED, 1, 2, {}},
        MovesCase{"AnOpponentCannotBePassed", {{R1, 10}, {B1, 12}}, RED, 2, 3, {}},
        MovesCase{"LandingOnAnOpponentKicks",
                  {{R1, 10}, {B1, 15}},
                  RED,
                  2,
                  3,
                  {M::CreateNormalMove(R1, 10, 15)}},
        MovesCase{"HalfMoveWhenTheFullEndsOnOwnPiece",
                  {{R1, 10}, {R2, 16}},
                  RED,
                  3,
                  3,
                  {M::CreateActivateMove(R3, 58, 0), M::CreateActivateMove(R4, 59, 0),
                   M::CreateNormalMove(R1, 10, 13), M::CreateNormalMove(R2, 16, 22)}},
        MovesCase{"HalfMoveKickBlocksTheFullMove",
                  {{R1, 10}, {B1, 13}},
                  RED,
                  3,
                  3,
                  {M::CreateActivateMove(R2, 57, 0), M::CreateActivateMove(R3, 58, 0),
                   M::CreateActivateMove(R4, 59, 0), M::CreateNormalMove(R1, 10, 13)}},
        MovesCase{"FullMoveReplacesTheHalfMove",
                  {{R1, 10}},
                  RED,
                  2,
                  2,
                  {M::CreateActivateMove(R2, 57, 0), M::CreateActivateMove(R3, 58, 0),
                   M::CreateActivateMove(R4, 59, 0), M::CreateNormalMove(R1, 10, 14)}},
        MovesCase{"PieceBeforeTheHalfWayBlocksBoth",
                  {{R1, 10}, {B1, 11}},
                  RED,
                  2,
                  2,
                  {M::CreateActivateMove(R2, 57, 0), M::CreateActivateMove(R3, 58, 0),
                   M::CreateActivateMove(R4, 59, 0)}},
        MovesCase{"LadderClimbNeedsTheRightTotal", {{R1, 72}}, RED, 1, 2, {}},
        MovesCase{"LadderClimbOnAnyDouble",
                  {{R1, 72}},
                  RED,
                  1,
                  1,
                  {M::CreateIncreaseFinishOrderMove(R1, 72, 73), M::CreateActivateMove(R2, 57, 0),
                   M::CreateActivateMove(R3, 58, 0), M::CreateActivateMove(R4, 59, 0)}},
        MovesCase{"LadderClimbWithTotalOrderPlusOne",
                  {{R1, 73}},
                  RED,
                  1,
                  2,
                  {M::CreateIncreaseFinishOrderMove(R1, 73, 74)}},
        MovesCase{"LadderClimbBlockedAbove", {{R1, 73}, {R2, 74}}, RED, 1, 2, {}},
        MovesCase{"NoClimbFromTheTop", {{R1, 77}}, RED, 5, 1, {}},
        MovesCase{
            "NoActivationOntoOwnPiece", {{R1, 0}}, RED, 4, 4, {M::CreateNormalMove(R1, 0, 8)}},
        MovesCase{"ActivationKicksAnOpponentOnTheStart",
                  {{B1, 0}},
                  RED,
                  6,
                  1,
                  {M::CreateActivateMove(R1, 56, 0), M::CreateActivateMove(R2, 57, 0),
                   M::CreateActivateMove(R3, 58, 0), M::CreateActivateMove(R4, 59, 0)}},
        MovesCase{"BlueFromItsDoorAfterTheActivations",
                  {{B1, 13}},
                  BLUE,
                  1,
                  1,
                  {M::CreateActivateMove(B2, 61, 14), M::CreateActivateMove(B3, 62, 14),
                   M::CreateActivateMove(B4, 63, 14), M::CreateFinishMove(B1, 13, 79)}},
        MovesCase{"TrackMovesWrapPastFiftyFive",
                  {{B1, 52}},
                  BLUE,
                  4,
                  2,
                  {M::CreateNormalMove(B1, 52, 2)}},
        MovesCase{"NoThrowNoActivationWithoutDouble", {}, RED, 2, 5, {}}),
    [](const auto& info) { return info.param.name; });

// Yard cells run in piece order from 56, four to a team, so blue owns 60 to 63 and its third piece
// goes back to 62.
TEST(ApplyMoveTest, KickSendsTheOpponentToItsOwnYardCellAndUndoRestoresIt) {
    Board board = MakeBoard({{R1, 10}, {B3, 15}});
    // A snapshot of the whole board rather than of the two pieces involved, so that undo is also
    // held to leaving the other pieces where they were.
    const auto before = board.Positions();
    const auto result = board.MakeMove(M::CreateNormalMove(R1, 10, 15));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kickedPiece, B3);
    EXPECT_EQ(result->kickedToHomePos, 62);
    EXPECT_EQ(board.CurrentPieceAtPosition(15), ToInt(R1));
    EXPECT_EQ(board.CurrentPieceAtPosition(62), ToInt(B3));
    // Undo takes the record that MakeMove returned, not the move passed in, since the record
    // carries the kicked piece and the yard cell it was sent to.
    board.UndoMove(*result);
    EXPECT_EQ(board.Positions(), before);
}

TEST(ApplyMoveTest, MoveWithoutKickRecordsNone) {
    Board board = MakeBoard({{R1, 10}});
    const auto result = board.MakeMove(M::CreateNormalMove(R1, 10, 14));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kickedPiece, PieceEnum::UNKNOWN);
    // Cell 0 is also red's start square, so this value alone cannot tell that nothing was kicked;
    // kickedPiece has to be read for that.
    EXPECT_EQ(result->kickedToHomePos, 0);
}

TEST(ApplyMoveTest, RefusedMovesLeaveTheBoardUnchanged) {
    Board board = MakeBoard({{R1, 10}, {R2, 14}});
    const auto before = board.Positions();
    // The second row meets an own piece because R4 was not placed and still stands on its yard
    // cell 59.
    const M refused[] = {
        M::CreateActivateMove(R1, 10, 0),     // not from the yard
        M::CreateActivateMove(R3, 58, 59),    // onto own piece
        M::CreateNormalMove(R3, 58, 20),      // not from the track
        M::CreateNormalMove(R1, 10, 14),      // onto own piece
        M::CreateReturnHomeMove(R1, 10, 56),  // never applied
    };
    for (const auto& move : refused) {
        EXPECT_FALSE(board.MakeMove(move).has_value()) << move.ToString();
        // The refused moves share one board, so each is compared with the snapshot before the next
        // one is tried.
        EXPECT_EQ(board.Positions(), before) << move.ToString();
    }
}

TEST(ApplyMoveTest, ApplyThenUndoRestoresEveryGeneratedMoveOnPlayedBoards) {
    int checked = 0;
    int kicks = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // The second argument varies with the seed as well: 1 for seed 1, 0 for seed 200, 100 for
        // seed 300.
        Board board = PlayedBoard(seed, static_cast<int>(seed % 200));
        const auto before = board.Positions();
        for (const TeamEnum team : board.PlayTeams()) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                for (int d2 = 1; d2 <= 6; ++d2) {
                    // The range expression is evaluated once per throw, before the first MakeMove
                    // of the loop, so the whole list was generated from the undisturbed board.
                    for (const auto& move : board.GenerateAvailableMoves(team, d1, d2)) {
                        const auto result = board.MakeMove(move);
                        ASSERT_TRUE(result.has_value())
                            << "seed " << seed << " " << move.ToString();
                        kicks += result->HasKick() ? 1 : 0;
                        EXPECT_EQ(board.CurrentPieceAtPosition(move.toPosition), ToInt(move.piece));
                        board.UndoMove(*result);
                        // An ASSERT, because the same board serves the later moves of this seed:
                        // one undo that left a piece out of place would make the following results
                        // meaningless.
                        ASSERT_EQ(board.Positions(), before)
                            << "seed " << seed << " " << move.ToString();
                        ++checked;
                    }
                }
            }
        }
    }
    // The lower bounds keep the test from passing with little or nothing checked, for instance if
    // the generator began to return empty lists.
    EXPECT_GT(checked, 10000);
    EXPECT_GT(kicks, 100) << "the boards should exercise kicks";
}

TEST(ApplyMoveTest, GeneratedMovesNeverLandOnOwnPieceNorRepeatAPiece) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Board board = PlayedBoard(seed, 120);
        for (const TeamEnum team : board.PlayTeams()) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                for (int d2 = 1; d2 <= 6; ++d2) {
                    const auto moves = board.GenerateAvailableMoves(team, d1, d2);
                    // Piece ids run from 1 to 16 and index the array directly, hence 17 slots with
                    // slot 0 left over. The array is new for each throw, and on a double it
                    // catches a piece listed with both its half and its full move.
                    std::array<bool, 17> seen{};
                    for (const auto& move : moves) {
                        EXPECT_EQ(move.Team(), team);
                        EXPECT_FALSE(seen[static_cast<std::size_t>(ToInt(move.piece))]);
                        seen[static_cast<std::size_t>(ToInt(move.piece))] = true;
                        EXPECT_FALSE(board.IsSameTeam(team, move.toPosition));
                        // Ties the move to the board: the piece must really stand on the cell the
                        // move claims to start from.
                        EXPECT_EQ(board.CurrentPieceAtPosition(move.fromPosition),
                                  ToInt(move.piece));
                    }
                }
            }
        }
    }
}

// A chosen move is judged on the board as it stands when it arrives: every move the rules gave
// stays accepted after another team's pieces were taken off (a player who left), including
// kicks of pieces that are gone and half moves whose full move has become free.
TEST(AcceptMoveTest, EveryGeneratedMoveIsAcceptedAlsoWithAnotherTeamTakenOff) {
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Board board = PlayedBoard(seed, static_cast<int>(seed % 160));
        for (const TeamEnum team : board.PlayTeams()) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                for (int d2 = 1; d2 <= 6; ++d2) {
                    for (const auto& move : board.GenerateAvailableMoves(team, d1, d2)) {
                        ASSERT_TRUE(board.AcceptsMove(team, d1, d2, move))
                            << "seed " << seed << " " << move.ToString();
                        for (const TeamEnum leaver : board.PlayTeams()) {
                            // Taking off the mover's own team would remove the very piece the move
                            // is for.
                            if (leaver == team) {
                                continue;
                            }
                            // Works on a copy, so each leaver is taken off a board on which the
                            // other teams are still complete.
                            Board left = board.Clone();
                            for (const PieceEnum piece : EnumUtils::TeamPieces(leaver)) {
                                left.RemovePieceFromBoard(piece);
                            }
                            // With R1 on 10, B1 on 13 and a throw of 3 and 3, the generator gives
                            // only the half move to 13. Once blue is gone the full move to 16
                            // would replace it, yet the half move already chosen must still be
                            // accepted.
                            ASSERT_TRUE(left.AcceptsMove(team, d1, d2, move))
                                << "seed " << seed << " without " << ToString(leaver) << " "
                                << move.ToString();
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

// AcceptsMove is wider than the generator in two ways: it takes a half move although the full one
// is free, and it lets a piece pass an opponent. Own pieces still block, both on the way and on
// the target cell.
TEST(AcceptMoveTest, MovesNoThrowGivesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<PieceEnum, int>> placed;
        DiceData dice;
        M move;  // judged for the team of its piece
        bool accepted;
    };
    // The rows up to "up from the door" are accepted, the rest refused. Several refusals have the
    // right distance and fail on another rule: from 53, five steps end on 2 when wrapped, but red
    // has to turn up its ladder after 55; 10 to 15 fits 0 and 5, but 0 is no die value. From 50, a
    // throw of 3 and 5 reaches 74 and nothing else, so rung 75 and blue's rung 80 are both wrong.
    const Case cases[] = {
        {"half move, the full one free", {{B1, 20}}, {3, 3}, M::CreateNormalMove(B1, 20, 23), true},
        {"past an opponent", {{R1, 10}, {B1, 13}}, {3, 3}, M::CreateNormalMove(R1, 10, 16), true},
        {"onto an opponent", {{R1, 10}, {B1, 15}}, {2, 3}, M::CreateNormalMove(R1, 10, 15), true},
        {"out onto an opponent", {{B1, 0}}, {1, 6}, M::CreateActivateMove(R1, 56, 0), true},
        {"a climb", {{R1, 73}}, {1, 2}, M::CreateIncreaseFinishOrderMove(R1, 73, 74), true},
        {"onto the door", {{R1, 50}}, {2, 3}, M::CreateNormalMove(R1, 50, 55), true},
        {"up from the door", {{R1, 55}}, {2, 4}, M::CreateFinishMove(R1, 55, 77), true},
        {"not on the cell", {{R1, 10}}, {2, 3}, M::CreateNormalMove(R2, 10, 15), false},
        {"from an empty cell", {}, {2, 3}, M::CreateNormalMove(R1, 10, 15), false},
        {"a distance not thrown", {{R1, 10}}, {2, 3}, M::CreateNormalMove(R1, 10, 14), false},
        {"half without a double", {{R1, 10}}, {2, 4}, M::CreateNormalMove(R1, 10, 13), false},
        {"past its own", {{R1, 10}, {R2, 12}}, {2, 3}, M::CreateNormalMove(R1, 10, 15), false},
        {"onto its own", {{R1, 10}, {R2, 15}}, {2, 3}, M::CreateNormalMove(R1, 10, 15), false},
        {"on past its door", {{R1, 53}}, {2, 3}, M::CreateNormalMove(R1, 53, 2), false},
        {"out without a double", {}, {2, 3}, M::CreateActivateMove(R1, 56, 0), false},
        {"out to another square", {}, {3, 3}, M::CreateActivateMove(R1, 56, 3), false},
        {"out onto its own", {{R1, 0}}, {3, 3}, M::CreateActivateMove(R2, 57, 0), false},
        {"finish on the wrong rung", {{R1, 50}}, {3, 5}, M::CreateFinishMove(R1, 50, 75), false},
        {"onto another's ladder", {{R1, 50}}, {3, 5}, M::CreateFinishMove(R1, 50, 80), false},
        {"over own rung", {{R1, 54}, {R2, 72}}, {1, 2}, M::CreateFinishMove(R1, 54, 73), false},
        {"climb not thrown",
         {{R1, 73}},
         {1, 3},
         M::CreateIncreaseFinishOrderMove(R1, 73, 74),
         false},
        {"onto taken rung",
         {{R1, 73}, {R2, 74}},
         {1, 2},
         M::CreateIncreaseFinishOrderMove(R1, 73, 74),
         false},
        {"two rungs", {{R1, 73}}, {2, 2}, M::CreateIncreaseFinishOrderMove(R1, 73, 75), false},
        {"past the top", {{R1, 77}}, {3, 3}, M::CreateIncreaseFinishOrderMove(R1, 77, 78), false},
        {"back to the yard", {{R1, 10}}, {3, 3}, M::CreateReturnHomeMove(R1, 10, 56), false},
        {"off the board", {{R1, 10}}, {3, 3}, M::CreateNormalMove(R1, 10, 96), false},
        {"dice outside 1..6", {{R1, 10}}, {0, 5}, M::CreateNormalMove(R1, 10, 15), false},
    };
    for (const Case& c : cases) {
        Board board;
        for (const auto& [piece, cell] : c.placed) {
            board.ChangePiecePosition(board.PositionOfPiece(piece), cell);
        }
        const auto before = board.Positions();
        // The team is taken from the move's own piece, so a refusal here comes from the position,
        // the dice or the move and not from whose turn it is.
        EXPECT_EQ(board.AcceptsMove(c.move.Team(), c.dice.Dice1, c.dice.Dice2, c.move), c.accepted)
            << c.name;
        EXPECT_EQ(board.Positions(), before) << c.name;
    }
    // Only the team on turn moves.
    const Board board = MakeBoard({{B1, 20}});
    // From 20 to 25 fits the throw of 2 and 3 and would be a plain track move for blue, so the
    // team is the only ground for refusing it.
    EXPECT_FALSE(board.AcceptsMove(TeamEnum::RED, 2, 3, M::CreateNormalMove(B1, 20, 25)));
}

// The totals fit 100 points per rung counted from one: 600, 500, 400 and 300 make 1800. With the
// last piece on 73 instead of 74 the score drops by 100 and the win is gone.
TEST(WinAndScoreTest, FourTopCellsWin) {
    const Board winning = MakeBoard({{R1, 77}, {R2, 76}, {R3, 75}, {R4, 74}});
    EXPECT_TRUE(winning.IsWin(TeamEnum::RED));
    EXPECT_EQ(winning.CountTeamScore(TeamEnum::RED), 1800);
    const Board almost = MakeBoard({{R1, 77}, {R2, 76}, {R3, 75}, {R4, 73}});
    EXPECT_FALSE(almost.IsWin(TeamEnum::RED));
    EXPECT_EQ(almost.CountTeamScore(TeamEnum::RED), 1700);
}

// Steps count from the team's own start, 14 for blue and 28 for yellow. B1 on its start scores 1,
// B2 on the door at 13 has gone 55 steps and scores 56, and Y1 on 30 scores 2 + 1 = 3.
TEST(WinAndScoreTest, TrackPiecesScoreStepsPlusOneAndYardPiecesNothing) {
    const Board board = MakeBoard({{B1, 14}, {B2, 13}, {Y1, 30}});
    EXPECT_EQ(board.CountTeamScore(TeamEnum::BLUE), 1 + 56);
    EXPECT_EQ(board.CountTeamScore(TeamEnum::YELLOW), 3);
    EXPECT_EQ(board.CountTeamScore(TeamEnum::GREEN), 0);
}

TEST(WinAndScoreTest, RankingIsByScoreWithSeatOrderOnTies) {
    const Board board = MakeBoard({{Y1, 30}, {G1, 45}, {B1, 14}});
    // Scores: red 0, blue 1, yellow 3, green 4.
    EXPECT_EQ(board.PlayTeamsOrder(), (std::vector<TeamEnum>{TeamEnum::GREEN, TeamEnum::YELLOW,
                                                             TeamEnum::BLUE, TeamEnum::RED}));
    // Blue and green each stand on their start with 1 point, red and yellow have 0, so both pairs
    // are settled by the seat order red, blue, yellow, green.
    const Board tied = MakeBoard({{B1, 14}, {G1, 42}});
    EXPECT_EQ(tied.PlayTeamsOrder(), (std::vector<TeamEnum>{TeamEnum::BLUE, TeamEnum::GREEN,
                                                            TeamEnum::RED, TeamEnum::YELLOW}));
}

// Blue has no piece left on the board and still takes its place behind red, so the ranking must
// not be drawn from the pieces that remain.
TEST(WinAndScoreTest, ATeamWhosePiecesWereRemovedStillRanks) {
    Board board(std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE});
    for (const auto piece : {B1, B2, B3, B4}) {
        board.RemovePieceFromBoard(piece);
    }
    board.ActivatePiece(R1);
    EXPECT_EQ(board.PlayTeamsOrder(), (std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE}));
}

TEST(ExpectedMovesTest, OnePerPieceTrackFirst) {
    // Red on 10 and 12, blue on 15, two red pieces in the yard.
    const Board board = MakeBoard({{R1, 10}, {R2, 12}, {B1, 15}});
    // The array is compared as a whole, so the order of the entries counts as much as their
    // values. The 3 equals the gap from 12 to the blue piece on 15.
    EXPECT_EQ(board.FindExpectedMoves(TeamEnum::RED), (std::array<int, 4>{3, 0, 0, -1}));
}

TEST(ExpectedMovesTest, StepsToTheDoorWhenNoOpponentIsAhead) {
    const Board board = MakeBoard({{R1, 40}, {R2, 72}, {R3, 73}, {R4, 74}});
    // From 40 to red's door on 55 is 15 steps; the three pieces on the ladder contribute the
    // zeros.
    EXPECT_EQ(board.FindExpectedMoves(TeamEnum::RED), (std::array<int, 4>{15, 0, 0, 0}));
}

struct LayoutCase {
    const char* name;
    void (*init)(Board&);
    // Lists just the pieces the layout takes out of the yard; the test expects the others on their
    // home cells.
    std::vector<std::pair<PieceEnum, int>> expected;
};

TEST(BoardUtilsTest, FixedLayouts) {
    const LayoutCase cases[] = {
        {"finish",
         BoardUtils::InitBoardForTestFinishGame,
         {{R1, 77},
          {R2, 76},
          {R3, 75},
          {R4, 55},
          {B1, 81},
          {B2, 78},
          {B3, 9},
          {B4, 50},
          {Y1, 89},
          {Y2, 87},
          {Y3, 85},
          {Y4, 21},
          {G1, 94},
          {G2, 93},
          {G3, 92},
          {G4, 91}}},
        {"kick",
         BoardUtils::InitBoardForTestKickPiece,
         {{R1, 12}, {G1, 6}, {G2, 0}, {B1, 14}, {Y1, 28}}},
        {"icon",
         BoardUtils::InitBoardForAppIcon,
         {{R1, 7}, {R2, 36}, {R3, 74}, {B1, 82}, {B2, 18}, {G3, 20}, {G4, 45}, {Y2, 33}, {Y3, 13}}},
        {"highlight", BoardUtils::InitBoardTestHighlightMove, {{R1, 8}, {R2, 28}, {R3, 48}}},
    };
    for (const auto& c : cases) {
        Board board = MakeBoard({{R1, 30}});  // a layout starts from a reset board
        c.init(board);
        // Goes through all 16 pieces rather than the listed ones, so a piece the layout moved
        // without being listed is noticed too.
        for (int piece = 1; piece <= 16; ++piece) {
            const auto id = static_cast<PieceEnum>(piece);
            int expected = Board::HomePositionOfPiece(id);
            for (const auto& [placed, cell] : c.expected) {
                if (placed == id) {
                    expected = cell;
                }
            }
            EXPECT_EQ(board.PositionOfPiece(id), expected) << c.name << " piece " << piece;
        }
    }
}

}  // namespace
}  // namespace gallop::core

namespace gallop::core {
namespace {

// The track walk exactly as the rules state it, square by square. Move generation reads the
// squares ahead as bit masks instead; the two must agree on every position.
MoveList ReferenceTrackMoves(const Board& board, TeamEnum team, int dice1, int dice2) {
    MoveList moves;
    const int total = dice1 + dice2;
    const bool isDouble = dice1 == dice2;
    const int start = Board::TeamActivatePosition(team);
    const int ladder0 = Board::FinishPositionOfTeam(team, 0);
    // Ascending cells fix the order of the result, which the comparison with the generated list
    // depends on.
    for (int from = 0; from < 56; ++from) {
        if (!board.IsSameTeam(team, from)) {
            continue;
        }
        const auto piece = static_cast<PieceEnum>(board.CurrentPieceAtPosition(from));
        // Stays at -1 while the walk is on the track and becomes the rung number, 0 to 5, once it
        // has turned onto the ladder.
        int order = -1;
        std::optional<PieceMovementDto> candidate;
        for (int step = 1; step <= total; ++step) {
            int cell;
            if (order < 0) {
                cell = (from + step) % 56;
                // The start square stands right behind the team's door, so reaching it means
                // turning off: red on 55 gets 56 % 56 = 0 on step 1 and goes to rung 72 instead. A
                // piece setting out from its start is not affected, since step begins at 1 and
                // twelve steps cannot complete a lap.
                if (cell == start) {
                    order = 0;
                    cell = ladder0;
                }
            } else {
                // Ends the walk above the top rung but keeps a half move already found. From 50
                // with 6 and 6, step 6 stores rung 72, step 11 is rung 77 and step 12 stops here.
                if (++order > 5) {
                    break;
                }
                cell = ladder0 + order;
            }
            // Captures by reference, so each call builds the move from the cell and order of the
            // current step.
            const auto move = [&] {
                return order < 0 ? PieceMovementDto::CreateNormalMove(piece, from, cell)
                                 : PieceMovementDto::CreateFinishMove(piece, from, cell);
            };
            if (isDouble) {
                if (step < total / 2 && board.HasPieceAtPosition(cell)) {
                    break;
                }
                // Must come before the blocking check below. With R1 on 10, B1 on 13 and 3 and 3,
                // step 3 first records the kick on 13, and then the same piece ends the walk, so
                // the full move is never reached.
                if (step == total / 2 && !board.IsSameTeam(team, cell)) {
                    candidate = move();
                }
            }
            if (step < total && board.HasPieceAtPosition(cell)) {
                break;
            }
            // Overwrites a half move when the full one is possible. If an own piece holds the last
            // cell, the half move stays as the result: 13 for R1 on 10 with R2 on 16 and a throw
            // of 3 and 3.
            if (step == total && !board.IsSameTeam(team, cell)) {
                candidate = move();
            }
        }
        if (candidate) {
            moves.push_back(*candidate);
        }
    }
    return moves;
}

TEST(GenerateMovesTest, TrackMovesAgreeWithTheSquareBySquareWalk) {
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        const Board board = PlayedBoard(seed, static_cast<int>(seed % 300));
        for (const TeamEnum team : board.PlayTeams()) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                for (int d2 = 1; d2 <= 6; ++d2) {
                    MoveList track;
                    for (const auto& move : board.GenerateAvailableMoves(team, d1, d2)) {
                        // Drops activations and ladder climbs, which the reference walk does not
                        // produce because it starts only from cells 0 to 55.
                        if (Board::IsMovementPosition(move.fromPosition)) {
                            track.push_back(move);
                        }
                    }
                    // Compares whole lists, so a difference in order fails as well as a missing or
                    // an extra move.
                    ASSERT_EQ(track, ReferenceTrackMoves(board, team, d1, d2))
                        << "seed " << seed << " team " << ToInt(team) << " dice " << d1 << d2;
                    compared += static_cast<int>(track.size());
                }
            }
        }
    }
    EXPECT_GT(compared, 20000);
}

}  // namespace
}  // namespace gallop::core

/*
 * Pins down the board's numbering and the rules for moving, copying and searching on it. Cells 0
 * to 55 are the circular track, 56 to 71 the yards with four cells a team, and 72 to 95 the finish
 * ladders with six cells a team. A cell holds a piece number from 1 to 16, or 0 when empty. Bad
 * input is answered in two ways, by an exception or by a marker such as -1, and the tests fix
 * which call does which, so callers depend on that split.
 */
#include "core/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/enum_utils.h"
#include "support/board_fixtures.h"

namespace gallop::core {
namespace {

using enum PieceEnum;
using testing::MakeBoard;

// Seats may have gaps: UNKNOWN entries drop out of the play list and their yards stay empty.
// Yellow keeps its own yard at 64 although it is the second team to play.
TEST(BoardTest, SeatsWithGapsPlaceOnlyJoinedTeams) {
    const std::vector<TeamEnum> seats = {TeamEnum::RED, TeamEnum::UNKNOWN, TeamEnum::YELLOW,
                                         TeamEnum::UNKNOWN};
    const Board board(seats);
    EXPECT_EQ(board.PlayTeams(), (std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::YELLOW}));
    for (int cell = 0; cell < Board::TOTAL_POSITIONS; ++cell) {
        int expected = 0;
        if (cell >= 56 && cell <= 59) {
            expected = cell - 55;  // R1..R4
        } else if (cell >= 64 && cell <= 67) {
            expected = cell - 55;  // Y1..Y4 are 9..12
        }
        EXPECT_EQ(board.CurrentPieceAtPosition(cell), expected) << "cell " << cell;
    }
}

TEST(BoardTest, DefaultBoardHasEveryPieceInItsYardCell) {
    const Board board;
    for (int piece = 1; piece <= 16; ++piece) {
        EXPECT_EQ(board.PositionOfPiece(static_cast<PieceEnum>(piece)), 55 + piece);
    }
}

TEST(BoardTest, ResetBoardSendsEveryPieceHome) {
    Board board = MakeBoard({{R1, 10}, {B2, 80}, {G4, 3}});
    board.ResetBoard();
    EXPECT_EQ(board.Positions(), Board().Positions());
}

// A copied Board is a second handle on the same cells, so a change through either one shows in
// both. Code that wants to try moves without touching the original needs Clone.
TEST(BoardTest, CopiesShareTheCellsAndClonesDoNot) {
    Board original;
    Board shared(original);
    shared.ActivatePiece(R1);
    EXPECT_EQ(original.PositionOfPiece(R1), 0);
    original.MovePieceByStep(R1, 5);
    EXPECT_EQ(shared.PositionOfPiece(R1), 5);

    Board clone = original.Clone();
    clone.MovePieceByStep(R1, 1);
    EXPECT_EQ(original.PositionOfPiece(R1), 5);
    EXPECT_EQ(clone.PositionOfPiece(R1), 6);
}

// The valid cells end at 95, which makes 96 the first bad index. The check has to come before any
// write, since the piece on 56 must still be there after the failed moves. A layout of the wrong
// length and an unknown team throw a different exception type.
TEST(BoardTest, ArrayAccessIsChecked) {
    Board board;
    for (const int bad : {-1, 96, 1000, -200}) {
        EXPECT_THROW(board.CurrentPieceAtPosition(bad), std::out_of_range) << bad;
        EXPECT_THROW(board.HasPieceAtPosition(bad), std::out_of_range) << bad;
        EXPECT_THROW(board.ChangePiecePosition(56, bad), std::out_of_range) << bad;
        EXPECT_THROW(board.IsSameTeam(0, bad), std::out_of_range) << bad;
    }
    EXPECT_EQ(board.PositionOfPiece(R1), 56) << "a failed call changes nothing";
    EXPECT_THROW(board.SetBoardPositions(std::vector<int>(95, 0)), std::invalid_argument);
    EXPECT_THROW(board.GenerateAvailableMoves(TeamEnum::UNKNOWN, 1, 1), std::invalid_argument);
}

// Asking where a missing piece stands is a normal question with a marker as its answer, but
// removing it a second time throws.
TEST(BoardTest, AbsentPiecesAreReportedNotFailed) {
    Board board(std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE});
    EXPECT_EQ(board.PositionOfPiece(Y1), Board::UNKNOWN_POSITION);
    EXPECT_EQ(board.PositionOfPiece(PieceEnum::UNKNOWN), Board::UNKNOWN_POSITION);
    board.RemovePieceFromBoard(R1);
    EXPECT_EQ(board.PositionOfPiece(R1), Board::UNKNOWN_POSITION);
    EXPECT_THROW(board.RemovePieceFromBoard(R1), std::out_of_range);
}

// The index is the cell and the value is the piece. The layout replaces the old board completely,
// so R2 disappears from its yard.
TEST(BoardTest, SetBoardPositionsInstallsALayout) {
    Board board;
    std::vector<int> layout(96, 0);
    layout[10] = 1;
    board.SetBoardPositions(layout);
    EXPECT_EQ(board.PositionOfPiece(R1), 10);
    EXPECT_EQ(board.PositionOfPiece(R2), Board::UNKNOWN_POSITION);
}

TEST(BoardTest, RandomPositionsKeepPiecesInTheirTeamsAreas) {
    RandomSource random(7);
    for (int round = 0; round < 200; ++round) {
        Board board;
        board.GenerateRandomPositions(random);
        for (int piece = 1; piece <= 16; ++piece) {
            const int cell = board.PositionOfPiece(static_cast<PieceEnum>(piece));
            ASSERT_NE(cell, Board::UNKNOWN_POSITION);
            // The track is open to all teams, but a piece off the track may only stand in its own
            // team's yard or ladder.
            if (!Board::IsMovementPosition(cell)) {
                EXPECT_EQ(Board::TeamAreaOfPosition(cell), EnumUtils::TeamOfPiece(piece));
            }
        }
        // Exactly 80 empty cells, together with the 16 pieces found above, show that no piece was
        // written over another or placed twice.
        EXPECT_EQ(std::count(board.Positions().begin(), board.Positions().end(), 0), 96 - 16);
    }
}

TEST(BoardTest, IsSameTeam) {
    const Board board = MakeBoard({{R1, 3}, {R2, 7}, {B1, 9}});
    EXPECT_TRUE(board.IsSameTeam(3, 7));
    EXPECT_FALSE(board.IsSameTeam(3, 9));
    EXPECT_TRUE(board.IsSameTeam(20, 21)) << "two empty cells compare equal";
    EXPECT_FALSE(board.IsSameTeam(3, 20));
    EXPECT_TRUE(board.IsSameTeam(TeamEnum::RED, 3));
    EXPECT_FALSE(board.IsSameTeam(TeamEnum::RED, 20)) << "an empty cell is no team's";
    EXPECT_FALSE(board.IsSameTeam(TeamEnum::RED, 9));
}

// One row of the table below. The actual value is computed while the table is built, so a call
// that throws ends the test before any row is compared.
struct StaticCase {
    const char* what;
    int actual;
    int expected;
};

// Worked numbers: a piece's yard cell is 55 plus its number, so B3, piece 7, gets 62. A ladder
// cell is 72 + 6 * team index + order, so yellow's order 5 is 72 + 12 + 5 = 89. Track steps wrap
// at 56, so 10 steps from 50 end on 4. The next cell depends on the team: from 55 red turns into
// its ladder at 72 while blue goes on to 0. A yard cell leads to the team's activation cell, and a
// ladder's last cell leads nowhere, giving -1.
TEST(BoardTest, StaticPositionOperations) {
    using T = TeamEnum;
    const StaticCase cases[] = {
        {"TeamActivatePosition(RED)", Board::TeamActivatePosition(T::RED), 0},
        {"TeamActivatePosition(GREEN)", Board::TeamActivatePosition(T::GREEN), 42},
        {"TeamActivatePosition(UNKNOWN)", Board::TeamActivatePosition(T::UNKNOWN), 0},
        {"TeamFinishDoorPosition(RED)", Board::TeamFinishDoorPosition(T::RED), 55},
        {"TeamFinishDoorPosition(BLUE)", Board::TeamFinishDoorPosition(T::BLUE), 13},
        {"TeamFinishDoorPosition(YELLOW)", Board::TeamFinishDoorPosition(T::YELLOW), 27},
        {"TeamFinishDoorPosition(GREEN)", Board::TeamFinishDoorPosition(T::GREEN), 41},
        {"TeamFinishDoorPosition(UNKNOWN)", Board::TeamFinishDoorPosition(T::UNKNOWN), -1},
        {"HomePositionOfPiece(R1)", Board::HomePositionOfPiece(R1), 56},
        {"HomePositionOfPiece(B3)", Board::HomePositionOfPiece(B3), 62},
        {"HomePositionOfPiece(G4)", Board::HomePositionOfPiece(G4), 71},
        {"HomePositionOfPiece(UNKNOWN)", Board::HomePositionOfPiece(PieceEnum::UNKNOWN), -1},
        {"HomeOrderOfHomePosition(66)", Board::HomeOrderOfHomePosition(66), 2},
        {"FinishPositionOfTeam(RED, 0)", Board::FinishPositionOfTeam(T::RED, 0), 72},
        {"FinishPositionOfTeam(YELLOW, 5)", Board::FinishPositionOfTeam(T::YELLOW, 5), 89},
        {"FinishPositionOfTeam(GREEN, 6)", Board::FinishPositionOfTeam(T::GREEN, 6), -1},
        {"FinishPositionOfTeam(UNKNOWN, 0)", Board::FinishPositionOfTeam(T::UNKNOWN, 0), -1},
        {"FinishOrderOfFinishPosition(81)", Board::FinishOrderOfFinishPosition(81), 3},
        {"MovementPositionFromStepAmount(50, 10)", Board::MovementPositionFromStepAmount(50, 10),
         4},
        {"MovementPositionFromStepAmount(60, 1)", Board::MovementPositionFromStepAmount(60, 1), -1},
        {"NextPosition(RED, 55)", Board::NextPosition(T::RED, 55), 72},
        {"NextPosition(BLUE, 55)", Board::NextPosition(T::BLUE, 55), 0},
        {"NextPosition(BLUE, 13)", Board::NextPosition(T::BLUE, 13), 78},
        {"NextPosition(GREEN, 95)", Board::NextPosition(T::GREEN, 95), -1},
        {"NextPosition(GREEN, 90)", Board::NextPosition(T::GREEN, 90), 91},
        {"NextPosition(YELLOW, 66)", Board::NextPosition(T::YELLOW, 66), 28},
        {"NextPosition(UNKNOWN, 60)", Board::NextPosition(T::UNKNOWN, 60), 0},
        {"NextPosition(RED, 20)", Board::NextPosition(T::RED, 20), 21},
        {"NextPosition(RED, 96)", Board::NextPosition(T::RED, 96), -1},
        {"DistanceFromActivatePoint(BLUE, 13)", Board::DistanceFromActivatePoint(T::BLUE, 13), 55},
        {"DistanceFromActivatePoint(RED, 0)", Board::DistanceFromActivatePoint(T::RED, 0), 0},
        {"DistanceToFinishDoorPoint(RED, 0)", Board::DistanceToFinishDoorPoint(T::RED, 0), 55},
        {"DistanceToFinishDoorPoint(GREEN, 41)", Board::DistanceToFinishDoorPoint(T::GREEN, 41), 0},
        {"DistanceBetweenMovementPositions(50, 3)", Board::DistanceBetweenMovementPositions(50, 3),
         9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

// On the track an area starts at the team's door and runs for 14 cells, so blue owns 13 to 26 and
// red owns 55 and then 0 to 12. Positions off the board, 96 and -5, also answer RED without an
// exception, so a caller has to check the range first.
TEST(BoardTest, TeamAreaOfPosition) {
    const std::pair<int, TeamEnum> cases[] = {
        {0, TeamEnum::RED},     {12, TeamEnum::RED},   {55, TeamEnum::RED},
        {13, TeamEnum::BLUE},   {26, TeamEnum::BLUE},  {27, TeamEnum::YELLOW},
        {40, TeamEnum::YELLOW}, {41, TeamEnum::GREEN}, {54, TeamEnum::GREEN},
        {56, TeamEnum::RED},    {63, TeamEnum::BLUE},  {64, TeamEnum::YELLOW},
        {71, TeamEnum::GREEN},  {72, TeamEnum::RED},   {83, TeamEnum::BLUE},
        {84, TeamEnum::YELLOW}, {95, TeamEnum::GREEN}, {96, TeamEnum::RED},
        {-5, TeamEnum::RED},
    };
    for (const auto& [position, team] : cases) {
        EXPECT_EQ(Board::TeamAreaOfPosition(position), team) << position;
    }
}

// Distances are defined for track cells and known teams only. Yard and ladder cells throw, because
// a number returned for them could pass as a real distance.
TEST(BoardTest, DistancesRefuseWhatIsNotTrack) {
    EXPECT_THROW(Board::DistanceFromActivatePoint(TeamEnum::RED, 60), std::invalid_argument);
    EXPECT_THROW(Board::DistanceToFinishDoorPoint(TeamEnum::UNKNOWN, 3), std::invalid_argument);
    EXPECT_THROW(Board::DistanceBetweenMovementPositions(3, 72), std::invalid_argument);
    const Board board;
    EXPECT_THROW(board.NearestOpponentPosition(TeamEnum::RED, 80), std::invalid_argument);
}

// A search starts after the given cell and stops at the asking team's door. Blue from 30 therefore
// passes 55 and 0 and finds yellow on 5 before its door at 13, while red from 20 stops at 55 and
// never sees its piece on 10. The flag of ClearMovementDistance decides whether the destination
// itself must be empty: R2 on 20 blocks the way only when it is true.
TEST(BoardTest, ForwardSearches) {
    // Red on 10 and 20, blue on 30, yellow on 5.
    const Board board = MakeBoard({{R1, 10}, {R2, 20}, {B1, 30}, {Y1, 5}});
    EXPECT_EQ(board.NearestOpponentPosition(TeamEnum::RED, 10), 30) << "own pieces do not stop it";
    EXPECT_EQ(board.NearestTeammatePosition(TeamEnum::RED, 10), 20);
    EXPECT_EQ(board.NearestTeammatePosition(TeamEnum::RED, 20), -1) << "red's search ends at 55";
    EXPECT_EQ(board.NearestOpponentPosition(TeamEnum::BLUE, 30), 5) << "blue's search wraps to 13";
    EXPECT_EQ(board.NearestTeammatePosition(TeamEnum::BLUE, 30), -1);
    EXPECT_EQ(board.DistanceClearToFinishDoor(TeamEnum::RED, 20), -1);
    EXPECT_EQ(board.DistanceClearToFinishDoor(TeamEnum::RED, 30), 25);
    EXPECT_EQ(board.ClearMovementDistance(10, 20, false), 10);
    EXPECT_EQ(board.ClearMovementDistance(10, 20, true), -1);
    EXPECT_EQ(board.ClearMovementDistance(5, 20, false), -1);
    EXPECT_EQ(board.ClearMovementDistance(7, 7, true), 0);
}

// A search that starts on the door makes a full lap instead of ending at once, so its last cell is
// the starting cell. A result equal to the start means no teammate was found.
TEST(BoardTest, SearchFromTheDoorGoesOnceRoundTheTrack) {
    const Board board = MakeBoard({{R1, 55}, {R2, 2}, {G1, 40}});
    EXPECT_EQ(board.NearestOpponentPosition(TeamEnum::RED, 55), 40);
    EXPECT_EQ(board.NearestTeammatePosition(TeamEnum::RED, 55), 2);
    const Board alone = MakeBoard({{R1, 55}});
    EXPECT_EQ(alone.NearestTeammatePosition(TeamEnum::RED, 55), 55) << "it finds itself last";
    EXPECT_EQ(alone.DistanceClearToFinishDoor(TeamEnum::RED, 55), 0);
}

TEST(BoardTest, DoorOccupiedEvenByOwnPieceBlocksTheWay) {
    const Board board = MakeBoard({{R1, 50}, {R2, 55}});
    EXPECT_EQ(board.DistanceClearToFinishDoor(TeamEnum::RED, 50), -1);
}

}  // namespace
}  // namespace gallop::core

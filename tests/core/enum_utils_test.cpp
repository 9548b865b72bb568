/*
 * Checks the mapping between piece numbers and teams, the dice tests on plain numbers, and the
 * records that describe a move. An unknown team or piece gets a fallback answer here and no
 * exception.
 */
#include "core/enum_utils.h"

#include <gtest/gtest.h>

#include "core/data_utils.h"
#include "core/piece_movement_dto.h"

namespace gallop::core {
namespace {

// Each team owns four numbers in a row, so piece 9 falls in the third group, yellow. The 0 of an
// empty cell belongs to no team.
TEST(EnumUtilsTest, TeamOfPiece) {
    const std::pair<int, TeamEnum> cases[] = {
        {0, TeamEnum::UNKNOWN}, {1, TeamEnum::RED},      {4, TeamEnum::RED},
        {5, TeamEnum::BLUE},    {9, TeamEnum::YELLOW},   {13, TeamEnum::GREEN},
        {16, TeamEnum::GREEN},  {17, TeamEnum::UNKNOWN}, {-3, TeamEnum::UNKNOWN},
    };
    for (const auto& [piece, team] : cases) {
        EXPECT_EQ(EnumUtils::TeamOfPiece(piece), team) << piece;
    }
}

TEST(EnumUtilsTest, TeamPiecesAndOtherTeams) {
    EXPECT_EQ(EnumUtils::TeamPieces(TeamEnum::BLUE).front(), PieceEnum::B1);
    // An unknown team gets green's pieces, so a caller must rule it out before using the list.
    EXPECT_EQ(EnumUtils::TeamPieces(TeamEnum::UNKNOWN), EnumUtils::GREEN_PIECES);
    EXPECT_EQ(EnumUtils::OtherTeams(TeamEnum::YELLOW),
              (std::vector<TeamEnum>{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::GREEN}));
    EXPECT_EQ(EnumUtils::OtherTeams(TeamEnum::UNKNOWN), (std::vector<TeamEnum>{TeamEnum::UNKNOWN}));
    EXPECT_EQ(EnumUtils::TeamEnumFromOrder(2), TeamEnum::YELLOW);
    EXPECT_EQ(EnumUtils::IndexOfTeam(TeamEnum::GREEN), 3);
}

TEST(DataUtilsTest, DiceTests) {
    EXPECT_TRUE(DataUtils::DiceResultDouble(3, 3));
    EXPECT_TRUE(DataUtils::DiceResultOneAndSix(6, 1));
    EXPECT_FALSE(DataUtils::DiceResultOneAndSix(6, 6));
    EXPECT_FALSE(DataUtils::IsDiceNumberValid(0));
    EXPECT_TRUE(DataUtils::IsDiceNumberValid(6));
    EXPECT_FALSE(DataUtils::IsDiceNumberValid(7));
}

TEST(PieceMovementDtoTest, MakersFillTheKind) {
    // The maker sets the kind and the team follows from the piece. Here Y2 steps from yellow's
    // door on 27 to its first ladder cell, 84.
    const auto move = PieceMovementDto::CreateFinishMove(PieceEnum::Y2, 27, 84);
    EXPECT_TRUE(move.IsFinishMove());
    EXPECT_FALSE(move.IsNormalMove());
    EXPECT_EQ(move.Team(), TeamEnum::YELLOW);
    EXPECT_EQ(move, PieceMovementDto(PieceEnum::Y2, PieceMovementEnum::FINISH_MOVE, 27, 84));
    EXPECT_EQ(move.ToString(), "Y2 FINISH_MOVE 27->84");
    EXPECT_TRUE(PieceMovementDto::CreateIncreaseFinishOrderMove(PieceEnum::R1, 72, 73)
                    .IsIncreaseFinishOrderMove());
    EXPECT_TRUE(PieceMovementDto::CreateActivateMove(PieceEnum::R1, 56, 0).IsActivateMove());
}

}  // namespace
}  // namespace gallop::core

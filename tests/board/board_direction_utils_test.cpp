/*
 * Pins the direction helpers to the board's axes, with +x to the right and +z forward. The tests
 * fix the sense of a quarter turn, the sign and range of the angle between two directions, and the
 * corner that goes with each base direction.
 */
#include "board/board_direction_utils.h"

#include <gtest/gtest.h>

namespace gallop::board {
namespace {

using Utils = BoardDirectionUtils;

constexpr glm::vec3 RIGHT{1, 0, 0};
constexpr glm::vec3 BACK{0, 0, -1};
constexpr glm::vec3 LEFT{-1, 0, 0};
constexpr glm::vec3 FORWARD{0, 0, 1};

TEST(BoardDirectionUtilsTest, QuarterTurnsGoClockwiseSeenFromAbove) {
    EXPECT_TRUE(Utils::SameDirection(Utils::GetRight(RIGHT), BACK));
    EXPECT_TRUE(Utils::SameDirection(Utils::GetRight(BACK), LEFT));
    EXPECT_TRUE(Utils::SameDirection(Utils::GetLeft(RIGHT), FORWARD));
    EXPECT_TRUE(Utils::SameDirection(Utils::GetBack(FORWARD), BACK));
    // Halfway between RIGHT and FORWARD, so x and z are both 1 / sqrt(2), about 0.7071.
    const glm::vec3 home = Utils::DirectionOfHomePosition(RIGHT);
    EXPECT_NEAR(home.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(home.z, 0.7071f, 1e-4f);
}

TEST(BoardDirectionUtilsTest, SignedAnglesInWholeDegrees) {
    struct Case {
        glm::vec3 from, to;
        int angle;
    };
    const glm::vec3 diagonal = Utils::GetRotatedDirection(RIGHT, -45.0f);
    // Clockwise is positive. Opposite directions give 180, not -180, and a zero vector gives 0.
    // The diagonal lies at -45 and BACK at 90, hence 135.
    const Case cases[] = {
        {RIGHT, RIGHT, 0},    {RIGHT, BACK, 90},      {RIGHT, FORWARD, -90}, {RIGHT, LEFT, 180},
        {FORWARD, RIGHT, 90}, {RIGHT, diagonal, -45}, {RIGHT, {0, 0, 0}, 0}, {diagonal, BACK, 135},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetAngleBetweenDirection(c.from, c.to), c.angle)
            << c.to.x << "," << c.to.z;
    }
}

// Each corner is the opposite of the direction plus its right-hand neighbour: for RIGHT, (-1, 0,
// 0) + (0, 0, -1) = (-1, 0, -1).
TEST(BoardDirectionUtilsTest, CornerVectorOfEachBaseDirection) {
    EXPECT_EQ(Utils::BoardPositionVectorFromDirection(RIGHT), glm::vec3(-1, 0, -1));
    EXPECT_EQ(Utils::BoardPositionVectorFromDirection(BACK), glm::vec3(-1, 0, 1));
    EXPECT_EQ(Utils::BoardPositionVectorFromDirection(LEFT), glm::vec3(1, 0, 1));
    EXPECT_EQ(Utils::BoardPositionVectorFromDirection(FORWARD), glm::vec3(1, 0, -1));
}

}  // namespace
}  // namespace gallop::board

/*
 * Checks where the board layout puts its cells in the world. Expected points are written as
 * fractions of the board size and scaled by it, first for each team's special cells, then for the
 * spacing along the track and in the yards. The last test compares all cells with each other.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/board_layout.h"
#include "core/board.h"

namespace gallop::content {
namespace {

using core::TeamEnum;

constexpr float R = 5.0f;

// Takes x and z as fractions of the size, so -0.905 stands for -4.525 here; the board lies flat at
// height 0.
void ExpectXZ(const glm::vec3& point, float x, float z) {
    EXPECT_NEAR(point.x, x * R, 1e-4f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
    EXPECT_NEAR(point.z, z * R, 1e-4f);
}

struct TeamCase {
    TeamEnum team;
    float activateX, activateZ, doorX, doorZ, homeX, homeZ;
};

TEST(BoardLayoutTest, TeamPointsOnAnUnturnedBoard) {
    const TeamCase cases[] = {
        {TeamEnum::RED, -0.905f, -0.1775f, -0.905f, 0.0f, -0.6f, -0.6f},
        {TeamEnum::BLUE, 0.1775f, -0.905f, 0.0f, -0.905f, 0.6f, -0.6f},
        {TeamEnum::YELLOW, 0.905f, 0.1775f, 0.905f, 0.0f, 0.6f, 0.6f},
        {TeamEnum::GREEN, -0.1775f, 0.905f, 0.0f, 0.905f, -0.6f, 0.6f},
    };
    const BoardLayout layout(R);
    for (const TeamCase& c : cases) {
        SCOPED_TRACE(core::ToString(c.team));
        ExpectXZ(layout.ActivatePoint(c.team), c.activateX, c.activateZ);
        ExpectXZ(layout.PositionPoint(core::Board::TeamActivatePosition(c.team)), c.activateX,
                 c.activateZ);
        ExpectXZ(layout.PositionPoint(core::Board::TeamFinishDoorPosition(c.team)), c.doorX,
                 c.doorZ);
        ExpectXZ(layout.HomeCenter(c.team), c.homeX, c.homeZ);
        // The ladder climbs from the door toward the centre.
        const glm::vec3 top = layout.FinishPoint(c.team, 5);
        // Rung 5 is the innermost, and its distance from the centre is 0.179 * 5, or 0.895.
        EXPECT_NEAR(glm::length(top), (0.905f - 0.726f) * R, 1e-4f);
    }
}

TEST(BoardLayoutTest, TrackSpacingAroundDoorsAndCorners) {
    const BoardLayout layout(R);
    auto gap = [&](int a, int b) {
        return glm::length(layout.PositionPoint(a) - layout.PositionPoint(b)) / R;
    };
    EXPECT_NEAR(gap(12, 13), 0.179f, 2e-3f);
    EXPECT_NEAR(gap(0, 55), 0.1775f, 1e-4f);
    // Red's inner corner and its turn toward the bottom edge.
    ExpectXZ(layout.PositionPoint(6), -0.905f + 6 * 0.121f, -0.1775f);
    ExpectXZ(layout.PositionPoint(12), -0.905f + 6 * 0.121f, -0.1775f - 6 * 0.121f);
    for (int p = 0; p < 56; ++p) {
        const int next = (p + 1) % 56;
        // The steps onto a door (next % 14 is 13) and onto the activation cell after it (0) are
        // wider than the rest, so they are left out: for example 54 to 55 and 55 to 0.
        const bool special = next % 14 == 13 || next % 14 == 0;
        if (!special) {
            EXPECT_NEAR(gap(p, next), 0.121f, 1e-4f) << p;
        }
    }
}

TEST(BoardLayoutTest, HomePointsSpreadAlongTheWorldAxes) {
    const BoardLayout layout(R);
    const glm::vec3 center = layout.HomeCenter(TeamEnum::BLUE);
    const glm::vec3 offsets[] = {{1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}};
    for (int order = 0; order < 4; ++order) {
        const glm::vec3 expected = center + 0.08f * R * offsets[order];
        // Blue's yard comes second, after red's four cells. Each point lies 0.08 * 5 = 0.4 from
        // the centre along both axes.
        const glm::vec3 point = layout.PositionPoint(core::Board::BOARD_START_HOME_POS + 4 + order);
        EXPECT_NEAR(glm::length(point - expected), 0.0f, 1e-5f) << order;
    }
}

TEST(BoardLayoutTest, AllNinetySixPointsAreDistinct) {
    const BoardLayout layout(R);
    for (int a = 0; a < core::Board::TOTAL_POSITIONS; ++a) {
        // Starting at a + 1 visits each pair once and never compares a cell with itself.
        for (int b = a + 1; b < core::Board::TOTAL_POSITIONS; ++b) {
            EXPECT_GT(glm::length(layout.PositionPoint(a) - layout.PositionPoint(b)), 0.1f * R)
                << a << " and " << b;
        }
    }
}

}  // namespace
}  // namespace gallop::content

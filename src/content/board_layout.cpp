/*
 * Derives every point from the team's base direction and corner vector, scaled by the radius.
 * Yards, ladders, doors and start squares have direct formulas; the other track squares are
 * reached by walking from their area's start square, one step at a time, along the direction of
 * each square passed.
 */
#include "content/board_layout.h"

#include <cmath>

#include "core/board.h"

namespace gallop::content {
namespace {

using core::Board;
using core::TeamEnum;

bool IsAlongZ(const glm::vec3& direction) { return std::abs(direction.z) > 0.5f; }

glm::vec3 TurnRight(const glm::vec3& d) {
    // A positive yaw turns clockwise seen from above in this left-handed frame:
    // right (1,0,0) → back (0,0,-1).
    return {d.z, 0.0f, -d.x};
}

}  // namespace

BoardLayout::BoardLayout(float radius) : radius(radius) {}

glm::vec3 BoardLayout::BaseDirection(TeamEnum team) {
    switch (team) {
        case TeamEnum::RED:
            return {1, 0, 0};
        case TeamEnum::BLUE:
            return {0, 0, 1};
        case TeamEnum::YELLOW:
            return {-1, 0, 0};
        case TeamEnum::GREEN:
            return {0, 0, -1};
        default:
            return {0, 0, 0};
    }
}

// The corner is one unit behind the base direction plus one to its right: red (1,0,0) gives
// (-1,0,-1). Blue reaches the last return, and so does the zero vector.
glm::vec3 BoardLayout::CornerVector(TeamEnum team) {
    const glm::vec3 d = BaseDirection(team);
    if (d.x > 0.5f) {
        return {-1, 0, -1};
    }
    if (d.z < -0.5f) {
        return {-1, 0, 1};
    }
    if (d.x < -0.5f) {
        return {1, 0, 1};
    }
    return {1, 0, -1};
}

glm::vec3 BoardLayout::HomeCenter(TeamEnum team) const {
    return HOME_CENTER * radius * CornerVector(team);
}

glm::vec3 BoardLayout::HomePoint(TeamEnum team, int homeOrder) const {
    static constexpr float SIGNS[4][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    // Wraps any order into 0..3, negatives included: 5 becomes 1 and -1 becomes 3.
    const int order = ((homeOrder % 4) + 4) % 4;
    const float spread = HOME_SPREAD * radius;
    return HomeCenter(team) + glm::vec3(SIGNS[order][0] * spread, 0, SIGNS[order][1] * spread);
}

glm::vec3 BoardLayout::ActivatePoint(TeamEnum team) const {
    const glm::vec3 q = CornerVector(team);
    // EDGE always runs along the base direction and LANE across it, so the two swap axes for blue
    // and green.
    if (IsAlongZ(BaseDirection(team))) {
        return {LANE * radius * q.x, 0, EDGE * radius * q.z};
    }
    return {EDGE * radius * q.x, 0, LANE * radius * q.z};
}

glm::vec3 BoardLayout::FinishDoorPoint(TeamEnum team) const {
    const glm::vec3 q = CornerVector(team);
    if (IsAlongZ(BaseDirection(team))) {
        return {0, 0, EDGE * radius * q.z};
    }
    return {EDGE * radius * q.x, 0, 0};
}

glm::vec3 BoardLayout::FinishPoint(TeamEnum team, int finishOrder) const {
    return FinishDoorPoint(team) +
           STEP * radius * static_cast<float>(finishOrder + 1) * BaseDirection(team);
}

glm::vec3 BoardLayout::TurnMarkerPoint(TeamEnum team) const {
    return TURN_MARKER * radius * CornerVector(team);
}

glm::vec3 BoardLayout::TrackDirection(int position) {
    const TeamEnum area = Board::TeamAreaOfPosition(position);
    const int start = Board::TeamActivatePosition(area);
    const glm::vec3 base = BaseDirection(area);
    // Six steps go straight on from the start square, the next six turn right, and the step from
    // start + 12 is straight again.
    const bool straight = (position >= start && position <= start + 5) || position == start + 12;
    return straight ? base : TurnRight(base);
}

glm::vec3 BoardLayout::PositionPoint(int position) const {
    if (Board::IsHomePosition(position)) {
        return HomePoint(Board::TeamAreaOfPosition(position),
                         Board::HomeOrderOfHomePosition(position));
    }
    if (Board::IsFinishPosition(position)) {
        return FinishPoint(Board::TeamAreaOfPosition(position),
                           Board::FinishOrderOfFinishPosition(position));
    }
    if (!Board::IsMovementPosition(position)) {
        return {0, 0, 0};
    }
    const TeamEnum area = Board::TeamAreaOfPosition(position);
    // A door lies on the board's axis, LANE from the start square beside it. LANE is not a
    // multiple of STEP, so the walk below would miss it.
    if (position == Board::TeamFinishDoorPosition(area)) {
        return FinishDoorPoint(area);
    }
    const int start = Board::TeamActivatePosition(area);
    glm::vec3 point = ActivatePoint(area);
    // Ends only because the position is a movement position: p wraps at the total and would never
    // meet a larger number.
    for (int p = start; p != position; p = (p + 1) % Board::TOTAL_MOVEMENT_POSITIONS) {
        point += STEP * radius * TrackDirection(p);
    }
    return point;
}

}  // namespace gallop::content

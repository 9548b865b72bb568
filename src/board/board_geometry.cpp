/*
 * Computes where each board position lies in the world and which way a piece faces there. A team's
 * base direction follows from red's, its corner vector of -1 and 1 follows from the base
 * direction, and constants times the radius scale that corner into points. Track squares are found
 * by walking from the activation square of their area, so PositionPoint, NextMovePoint and
 * DirectionOfPosition must agree on the track's turns.
 */
#include "board/board_geometry.h"

#include <array>
#include <cstddef>

#include "board/board_direction_utils.h"
#include "core/board.h"

namespace gallop::board {

using core::Board;
using core::TeamEnum;
using Utils = BoardDirectionUtils;

BoardGeometry::BoardGeometry(float radius) : BoardGeometry(radius, Utils::MainViewDirection()) {}

BoardGeometry::BoardGeometry(float radius, glm::vec3 redDirection)
    : radius(radius), redDirection(redDirection) {}

glm::vec3 BoardGeometry::BaseDirection(TeamEnum team) const {
    switch (team) {
        case TeamEnum::RED:
            return redDirection;
        case TeamEnum::BLUE:
            return Utils::GetLeft(redDirection);
        case TeamEnum::YELLOW:
            return Utils::GetLeft(Utils::GetLeft(redDirection));
        case TeamEnum::GREEN:
            return Utils::GetRight(redDirection);
        default:
            return glm::vec3(0.0f);
    }
}

glm::vec3 BoardGeometry::CornerVector(TeamEnum team) const {
    return Utils::BoardPositionVectorFromDirection(BaseDirection(team));
}

// Tells which axis a team's lane runs along; the points below swap x and z by it.
bool BoardGeometry::IsForwardOrBack(glm::vec3 direction) const {
    const glm::vec3 forward = Utils::GetLeft(Utils::MainViewDirection());
    return Utils::SameDirection(direction, forward) ||
           Utils::SameDirection(direction, Utils::GetBack(forward));
}

glm::vec3 BoardGeometry::HomeCenter(TeamEnum team) const {
    return HOME_CENTER * radius * CornerVector(team);
}

glm::vec3 BoardGeometry::TurnMarkerPoint(TeamEnum team) const {
    return TURN_MARKER * radius * CornerVector(team);
}

glm::vec3 BoardGeometry::ActivatePoint(TeamEnum team) const {
    const glm::vec3 q = CornerVector(team);
    if (IsForwardOrBack(BaseDirection(team))) {
        return {LANE * radius * q.x, 0.0f, EDGE * radius * q.z};
    }
    return {EDGE * radius * q.x, 0.0f, LANE * radius * q.z};
}

glm::vec3 BoardGeometry::FinishDoorPoint(TeamEnum team) const {
    const glm::vec3 q = CornerVector(team);
    if (IsForwardOrBack(BaseDirection(team))) {
        return {0.0f, 0.0f, EDGE * radius * q.z};
    }
    return {EDGE * radius * q.x, 0.0f, 0.0f};
}

glm::vec3 BoardGeometry::FinishPoint(TeamEnum team, int finishOrder) const {
    // Slot 0 lies one step inside the door, not on it, and slot 3 lies four steps in.
    return FinishDoorPoint(team) +
           STEP * radius * static_cast<float>(finishOrder + 1) * BaseDirection(team);
}

glm::vec3 BoardGeometry::HomePoint(TeamEnum team, int homeOrder) const {
    // Along the world axes: the yard's slots do not turn with the seat.
    static constexpr std::array<glm::vec3, 4> OFFSETS = {
        glm::vec3(1.0f, 0.0f, -1.0f), glm::vec3(-1.0f, 0.0f, 1.0f), glm::vec3(1.0f, 0.0f, 1.0f),
        glm::vec3(-1.0f, 0.0f, -1.0f)};
    // The double modulo keeps the index in 0 to 3 for any order: 5 gives 1 and -1 gives 3.
    const glm::vec3 offset = OFFSETS[static_cast<std::size_t>(((homeOrder % 4) + 4) % 4)];
    return HomeCenter(team) + PIECE_SPREAD * radius * offset;
}

glm::vec3 BoardGeometry::NextMovePoint(glm::vec3 fromPoint, int fromPosition) const {
    const int next = (fromPosition + 1) % Board::TOTAL_MOVEMENT_POSITIONS;
    // Door and activation squares are computed directly and not stepped to, since they have fixed
    // points of their own. This also keeps rounding errors from adding up around the track;
    // fromPoint is not used for them.
    if (next % Board::TEAM_START_POSITION_DIFFERENT == Board::TEAM_START_POSITION_DIFFERENT - 1) {
        return FinishDoorPoint(Board::TeamAreaOfPosition(next));
    }
    if (next % Board::TEAM_START_POSITION_DIFFERENT == 0) {
        return ActivatePoint(Board::TeamAreaOfPosition(next));
    }
    const glm::vec3 step =
        STEP * radius * DirectionOfPosition(fromPosition, Board::TeamAreaOfPosition(fromPosition));
    return {fromPoint.x + step.x, fromPoint.y, fromPoint.z + step.z};
}

glm::vec3 BoardGeometry::PositionPoint(int position) const {
    if (Board::IsHomePosition(position)) {
        return HomePoint(Board::TeamAreaOfPosition(position),
                         Board::HomeOrderOfHomePosition(position));
    }
    if (Board::IsFinishPosition(position)) {
        return FinishPoint(Board::TeamAreaOfPosition(position),
                           Board::FinishOrderOfFinishPosition(position));
    }
    if (!Board::IsMovementPosition(position)) {
        // A position of no known kind maps to the board centre, so a caller cannot tell it from a
        // real point.
        return glm::vec3(0.0f);
    }
    const TeamEnum area = Board::TeamAreaOfPosition(position);
    if (position == Board::TeamFinishDoorPosition(area)) {
        return FinishDoorPoint(area);
    }
    const int start = Board::TeamActivatePosition(area);
    glm::vec3 point = ActivatePoint(area);
    const int steps =
        (position - start + Board::TOTAL_MOVEMENT_POSITIONS) % Board::TOTAL_MOVEMENT_POSITIONS;
    // Replays the track from the area's activation point: a square two after the start takes two
    // steps. Adding the total before the modulo keeps the count from going negative.
    for (int k = 0; k < steps; ++k) {
        point = NextMovePoint(point, (start + k) % Board::TOTAL_MOVEMENT_POSITIONS);
    }
    return point;
}

glm::vec3 BoardGeometry::DirectionOfPosition(int position, TeamEnum team) const {
    if (Board::IsHomePosition(position)) {
        return Utils::DirectionOfHomePosition(BaseDirection(team));
    }
    // The door square faces the finish lane for its own team; other teams pass over it in the
    // direction of the track.
    if (Board::IsFinishPosition(position) ||
        (team != TeamEnum::UNKNOWN && position == Board::TeamFinishDoorPosition(team))) {
        return BaseDirection(team);
    }
    if (!Board::IsMovementPosition(position)) {
        return BaseDirection(team);
    }
    const TeamEnum area = Board::TeamAreaOfPosition(position);
    const int start = Board::TeamActivatePosition(area);
    // The first six squares, start to start + 5, follow the area's base direction, and then the
    // track turns right. In an area facing (1, 0, 0), start + 5 gives (1, 0, 0) and start + 6
    // gives (0, 0, -1).
    if ((position >= start && position <= start + 5) || position == start + 12) {
        return BaseDirection(area);
    }
    return Utils::GetRight(BaseDirection(area));
}

}  // namespace gallop::board

#pragma once

#include <glm/vec3.hpp>

#include "core/team_enum.h"

namespace gallop::board {

// Where each of the 96 board positions lies on the board plane (y = 0) and which way a piece
// standing there faces, derived from the board radius R and red's base direction alone; no
// square is tabled. The board presentation places pieces with it and the board model paints its
// squares with it, so what is painted is where pieces stand.
class BoardGeometry {
  public:
    // Distances in multiples of R.
    static constexpr float STEP = 0.121f;         // neighbouring squares and ladder rungs
    static constexpr float EDGE = 0.905f;         // the outer lane of squares
    static constexpr float LANE = 0.1775f;        // a start square beside the middle of an edge
    static constexpr float HOME_CENTER = 0.6f;    // a yard's centre along its corner vector
    static constexpr float PIECE_SPREAD = 0.08f;  // half the spacing of the pieces in a yard
    static constexpr float TURN_MARKER = 0.29f;   // the turn marker along the corner vector

    // An unturned board: red's base direction is world right.
    explicit BoardGeometry(float radius);
    BoardGeometry(float radius, glm::vec3 redDirection);

    float Radius() const { return radius; }
    // Red's direction, then blue, yellow and green each a quarter turn to the left; the zero
    // vector for any other team.
    glm::vec3 BaseDirection(core::TeamEnum team) const;
    glm::vec3 CornerVector(core::TeamEnum team) const;

    // Any of the 96 positions; others give the origin.
    glm::vec3 PositionPoint(int position) const;
    glm::vec3 HomeCenter(core::TeamEnum team) const;
    glm::vec3 HomePoint(core::TeamEnum team, int homeOrder) const;
    glm::vec3 ActivatePoint(core::TeamEnum team) const;
    glm::vec3 FinishDoorPoint(core::TeamEnum team) const;
    glm::vec3 FinishPoint(core::TeamEnum team, int finishOrder) const;
    glm::vec3 TurnMarkerPoint(core::TeamEnum team) const;
    // One square on from a track position's point.
    glm::vec3 NextMovePoint(glm::vec3 fromPoint, int fromPosition) const;
    // The facing of a piece of `team` standing on the position: toward the square it steps to
    // next, up its ladder, or from its yard toward the centre.
    glm::vec3 DirectionOfPosition(int position, core::TeamEnum team) const;

  private:
    bool IsForwardOrBack(glm::vec3 direction) const;

    float radius;
    glm::vec3 redDirection;
};

}  // namespace gallop::board

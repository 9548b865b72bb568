#pragma once

#include <glm/vec3.hpp>

#include "core/team_enum.h"

namespace gallop::content {

// Where every board position lies on an unturned board of radius R (red's base direction
// right, +X), derived from R alone in the same way the board presentation places pieces, so
// the painted squares sit under the pieces. All points have y = 0.
class BoardLayout {
public:
    // Spacing of neighbouring squares and ladder rungs, in multiples of R.
    static constexpr float STEP = 0.121f;
    static constexpr float EDGE = 0.905f;
    static constexpr float LANE = 0.1775f;
    static constexpr float HOME_CENTER = 0.6f;
    static constexpr float HOME_SPREAD = 0.08f;
    static constexpr float TURN_MARKER = 0.29f;

    explicit BoardLayout(float radius);

    float Radius() const { return radius; }
    // Red right (+X), blue forward (+Z), yellow left, green back; the zero vector otherwise.
    static glm::vec3 BaseDirection(core::TeamEnum team);
    static glm::vec3 CornerVector(core::TeamEnum team);

    // Any of the 96 positions; others give the origin.
    glm::vec3 PositionPoint(int position) const;
    glm::vec3 HomeCenter(core::TeamEnum team) const;
    glm::vec3 HomePoint(core::TeamEnum team, int homeOrder) const;
    glm::vec3 ActivatePoint(core::TeamEnum team) const;
    glm::vec3 FinishDoorPoint(core::TeamEnum team) const;
    glm::vec3 FinishPoint(core::TeamEnum team, int finishOrder) const;
    glm::vec3 TurnMarkerPoint(core::TeamEnum team) const;
    // The direction a piece of its own area walks from a track square.
    static glm::vec3 TrackDirection(int position);

private:
    float radius;
};

}  // namespace gallop::content

#pragma once

#include <glm/vec3.hpp>

namespace gallop::board {

// Directions in the board plane (y = 0). The world is left-handed, so a positive angle about the
// up axis turns clockwise seen from above: right -> back -> left -> forward.
class BoardDirectionUtils {
  public:
    // A piece with yaw 0 faces world right.
    static glm::vec3 MainViewDirection() { return {1.0f, 0.0f, 0.0f}; }

    static glm::vec3 GetRotatedDirection(glm::vec3 direction, float angleDegrees);
    static glm::vec3 GetRight(glm::vec3 direction) { return GetRotatedDirection(direction, 90.0f); }
    static glm::vec3 GetLeft(glm::vec3 direction) { return GetRotatedDirection(direction, -90.0f); }
    static glm::vec3 GetBack(glm::vec3 direction) { return GetRotatedDirection(direction, 180.0f); }
    // From a team's yard toward the board centre: 45 degrees left of its base direction.
    static glm::vec3 DirectionOfHomePosition(glm::vec3 teamBaseDirection) {
        return GetRotatedDirection(teamBaseDirection, -45.0f);
    }
    // The corner of a team's yard for its base direction.
    static glm::vec3 BoardPositionVectorFromDirection(glm::vec3 direction);
    // Signed whole degrees about the up axis turning `from` into `to` (truncated toward zero).
    static int GetAngleBetweenDirection(glm::vec3 from, glm::vec3 to);
    static bool SameDirection(glm::vec3 a, glm::vec3 b);
};

}  // namespace gallop::board

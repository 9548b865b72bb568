/*
 * Turns, compares and measures direction vectors in the board plane. Rotation is the base for the
 * left, right and back helpers, and the corner lookup depends on its quarter turns being exact.
 */
#include "board/board_direction_utils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace gallop::board {

// Turning (1, 0, 0) by 90 gives s = 1 and c = 0, hence (0, 0, -1).
glm::vec3 BoardDirectionUtils::GetRotatedDirection(glm::vec3 direction, float angleDegrees) {
    // Exact quarter turns keep the axis directions exact, so comparisons stay tight.
    const float rad = glm::radians(angleDegrees);
    float s = std::sin(rad);
    float c = std::cos(rad);
    if (std::fmod(angleDegrees, 90.0f) == 0.0f) {
        s = std::round(s);
        c = std::round(c);
    }
    return {direction.x * c + direction.z * s, direction.y, -direction.x * s + direction.z * c};
}

glm::vec3 BoardDirectionUtils::BoardPositionVectorFromDirection(glm::vec3 direction) {
    if (SameDirection(direction, MainViewDirection())) {
        return {-1.0f, 0.0f, -1.0f};
    }
    if (SameDirection(direction, GetRight(MainViewDirection()))) {
        return {-1.0f, 0.0f, 1.0f};
    }
    if (SameDirection(direction, GetBack(MainViewDirection()))) {
        return {1.0f, 0.0f, 1.0f};
    }
    // Reached for left, but also for a direction that matches none of the tests, such as the zero
    // vector.
    return {1.0f, 0.0f, -1.0f};
}

int BoardDirectionUtils::GetAngleBetweenDirection(glm::vec3 from, glm::vec3 to) {
    const glm::dvec3 a(from);
    const glm::dvec3 b(to);
    const double lengths = glm::dot(a, a) * glm::dot(b, b);
    if (lengths < 1e-15) {
        return 0;
    }
    const double cosine = std::clamp(glm::dot(a, b) / std::sqrt(lengths), -1.0, 1.0);
    double angle = glm::degrees(std::acos(cosine));
    // Rounding noise must not truncate 45 to 44: an angle within a hair of a whole degree is it.
    if (std::abs(angle - std::round(angle)) < 1e-3) {
        angle = std::round(angle);
    }
    // From (1, 0, 0) to (0, 0, -1) the cross product's y is 1, so the result is +90.
    const double sign = glm::cross(a, b).y >= 0.0 ? 1.0 : -1.0;
    return static_cast<int>(sign * angle);
}

bool BoardDirectionUtils::SameDirection(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    // Compares squared distance, so vectors of different length count as different even when they
    // are parallel.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace gallop::board

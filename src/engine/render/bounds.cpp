/*
 * Grows axis-aligned boxes to take in points, other boxes and transformed corners.
 */
#include "engine/render/bounds.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace gallop::engine::inline render {

void Bounds::Encapsulate(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    // An empty box holds the largest float as min and the lowest as max; taking those in as points
    // would stretch this box over the whole float range.
    if (!other.Empty()) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    Bounds result;
    if (Empty()) {
        return result;
    }
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks one axis: corner 5 is binary 101, giving max.x, min.y,
        // max.z.
        const glm::vec3 local{(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                              (corner & 4) != 0 ? max.z : min.z};
        result.Encapsulate(glm::vec3(matrix * glm::vec4(local, 1.0f)));
    }
    return result;
}

}  // namespace gallop::engine::render

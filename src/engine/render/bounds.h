#pragma once

#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gallop::engine::inline render {

// An axis-aligned box. An empty box (min above max) grows to the first point it takes in.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // The box around this box's eight corners moved by the matrix.
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace gallop::engine::render

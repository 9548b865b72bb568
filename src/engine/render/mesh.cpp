/*
 * Builds triangle geometry by appending to a vertex list and an index list, while keeping the
 * bounding box and the version in step with them. Vertices come first, since AddTriangle checks
 * its indices against those already present.
 */
#include "engine/render/mesh.h"

#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace gallop::engine::inline render {

std::uint32_t Mesh::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    bounds.Encapsulate(vertex.position);
    ++version;
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto count = static_cast<std::uint32_t>(vertices.size());
    if (a >= count || b >= count || c >= count) {
        throw std::out_of_range("Mesh::AddTriangle: index past the last vertex");
    }
    indices.insert(indices.end(), {a, b, c});
    ++version;
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface when the matrix scales
    // the axes unevenly. The 3x3 part leaves out translation.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex vertex : other.vertices) {
        vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
        const glm::vec3 normal = normalMatrix * vertex.normal;
        // A zero normal is kept as it is, because normalising it would divide by zero.
        vertex.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
        vertices.push_back(vertex);
        bounds.Encapsulate(vertex.position);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (const std::uint32_t index : other.indices) {
        // The other mesh counts from 0, so its indices shift past the vertices already here: with
        // 4 present, index 2 becomes 6.
        indices.push_back(base + index);
    }
    ++version;
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    bounds = Bounds{};
    // Counts on instead of returning to 0, so an emptied mesh also shows up as changed.
    ++version;
}

}  // namespace gallop::engine::render

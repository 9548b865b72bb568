#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace gallop::engine::inline render {

// Triangle geometry on the CPU: what a backend uploads, and what headless code measures.
// The vertex colour multiplies the material colour, so one mesh can carry painted parts.
class Mesh {
  public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
    };

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Adds a vertex and returns its index.
    std::uint32_t AddVertex(const Vertex& vertex);
    // Indices must name existing vertices; others are refused with std::out_of_range.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh, its vertices moved by the matrix (normals by its inverse transpose).
    void Append(const Mesh& other, const glm::mat4& matrix);
    void Clear();

    const Bounds& LocalBounds() const { return bounds; }
    // Grows by one on every change, so a backend knows when to upload again.
    std::uint64_t Version() const { return version; }

  private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
    std::uint64_t version = 0;
};

}  // namespace gallop::engine::render

#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace gallop::content {

// Procedural shapes for the board, pieces and dice. Every shape is appended to the builder's
// mesh in the builder's current colour, so one mesh can hold several painted parts. Faces wind
// counter-clockwise seen from outside where it is cheap to, but the renderer draws both sides.
class MeshBuilder {
  public:
    void SetColor(const glm::vec4& value) { color = value; }

    // An axis-aligned box.
    void Box(const glm::vec3& center, const glm::vec3& size);
    // A flat slab with rounded corners lying on the XZ plane, from y = bottom to y = top.
    void RoundedSlab(const glm::vec3& center, glm::vec2 size, float cornerRadius, float bottom,
                     float top, int cornerSegments = 6);
    // A flat disc facing up at height y.
    void Disc(const glm::vec3& center, float radius, int segments = 32);
    // A flat ring facing up.
    void Ring(const glm::vec3& center, float innerRadius, float outerRadius, int segments = 32);
    // A quad facing up from its corners (counter-clockwise seen from above).
    void FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    // A surface of revolution about the Y axis through the profile points (radius, height),
    // listed from bottom to top; a radius of 0 closes the shape on the axis.
    void Lathe(const std::vector<glm::vec2>& profile, int segments = 32);
    // A prism from a simple polygon in the XY plane (either winding), from z = -depth/2 to
    // +depth/2, with flat caps.
    void Extrude(const std::vector<glm::vec2>& outline, float depth);
    // A quad in the XY plane facing -Z (toward a viewer in front), for billboards.
    void Billboard(glm::vec2 size);

    engine::Mesh& GetMesh() { return mesh; }
    engine::Mesh Take() { return std::move(mesh); }

    // Indices of the outline's triangles (ear clipping); empty for fewer than three points.
    static std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& outline);

  private:
    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, glm::vec2 uv = {0, 0});
    engine::Mesh mesh;
    glm::vec4 color{1.0f};
};

}  // namespace gallop::content

#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gl/gl_handle.h"
#include "engine/render/mesh.h"

namespace gallop::engine::gl {

// Streams quads (overlay rectangles, glyphs, particles, the background) through one dynamic
// buffer: add quads, then Flush draws them with whatever program and texture are bound.
class SpriteBatch {
  public:
    SpriteBatch();

    // Corners counter-clockwise from the first; uv follows the same order.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color);
    // An axis-aligned rectangle in the XY plane with a top and a bottom colour.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                 const glm::vec4& bottomColor, const glm::vec4& topColor);
    bool Empty() const { return vertices.empty(); }
    void Flush();

  private:
    std::vector<Mesh::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
};

}  // namespace gallop::engine::gl

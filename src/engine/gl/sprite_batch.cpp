/*
 * Collects quads on the CPU as vertices and indices, then draws them together with one indexed
 * call. The add methods append four vertices and six indices per quad; Flush uploads both lists,
 * draws them and empties them for the next batch. Program and texture come from the caller, so
 * they must be bound before Flush, and an OpenGL context has to be current from construction on.
 */
#include "engine/gl/sprite_batch.h"

#include "engine/gl/gpu_mesh_cache.h"

namespace gallop::engine::gl {

SpriteBatch::SpriteBatch()
    : vertexArray(MakeVertexArray()), vertexBuffer(MakeBuffer()), indexBuffer(MakeBuffer()) {
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Get());
    // The vertex array records this index buffer binding and, through the layout call below, the
    // vertex buffer bound above, so it has to be bound before both.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Get());
    GpuMeshCache::DescribeVertexLayout();
    glBindVertexArray(0);
}

void SpriteBatch::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& d, glm::vec2 uvMin, glm::vec2 uvMax,
                          const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::vec3 n{0, 0, -1};
    vertices.push_back({a, n, {uvMin.x, uvMin.y}, color});
    vertices.push_back({b, n, {uvMax.x, uvMin.y}, color});
    vertices.push_back({c, n, {uvMax.x, uvMax.y}, color});
    vertices.push_back({d, n, {uvMin.x, uvMax.y}, color});
    // The two triangles share the a-c diagonal: with 8 vertices already queued, the indices are 8,
    // 9, 10 and 8, 10, 11.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteBatch::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          const glm::vec4& bottomColor, const glm::vec4& topColor) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::vec3 n{0, 0, -1};
    vertices.push_back({{min.x, min.y, 0}, n, {uvMin.x, uvMin.y}, bottomColor});
    vertices.push_back({{max.x, min.y, 0}, n, {uvMax.x, uvMin.y}, bottomColor});
    vertices.push_back({{max.x, max.y, 0}, n, {uvMax.x, uvMax.y}, topColor});
    vertices.push_back({{min.x, max.y, 0}, n, {uvMin.x, uvMax.y}, topColor});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteBatch::Flush() {
    if (indices.empty()) {
        return;
    }
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Get());
    // Respecifies the whole store, so a batch may be larger or smaller than the one before.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Mesh::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    vertices.clear();
    indices.clear();
}

}  // namespace gallop::engine::gl

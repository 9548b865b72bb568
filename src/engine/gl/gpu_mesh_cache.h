#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/gl_handle.h"
#include "engine/render/mesh.h"

namespace gallop::engine::gl {

// GPU copies of meshes, uploaded on first draw and again when a mesh's version changes.
// Entries whose mesh is gone are dropped by Collect.
class GpuMeshCache {
  public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t version = 0;
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };

    // Binds the mesh's vertex array and returns its index count (0: nothing to draw).
    GLsizei Bind(const std::shared_ptr<const Mesh>& mesh);
    void Collect();
    std::size_t Count() const { return entries.size(); }

    // Sets up the attribute layout of Mesh::Vertex on the bound vertex array and buffer.
    static void DescribeVertexLayout();

  private:
    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace gallop::engine::gl

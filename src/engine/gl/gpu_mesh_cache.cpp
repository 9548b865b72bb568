/*
 * Keeps one vertex array, vertex buffer and index buffer per mesh, keyed by the mesh's address.
 * Bind creates or refreshes them when needed and leaves the vertex array bound, so the caller can
 * draw at once with the returned count. Entries hold weak pointers and so do not keep meshes
 * alive; Collect removes those whose mesh has expired.
 */
#include "engine/gl/gpu_mesh_cache.h"

#include <cstddef>

namespace gallop::engine::gl {

// Slots 0 to 3 match the layout locations in the scene's vertex shader. Each pointer call records
// the buffer bound to GL_ARRAY_BUFFER, so that buffer must be bound first.
void GpuMeshCache::DescribeVertexLayout() {
    constexpr auto STRIDE = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, color)));
}

GLsizei GpuMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
    // This return adds no entry and leaves the previous vertex array bound.
    if (!mesh || mesh->Indices().empty()) {
        return 0;
    }
    Entry& entry = entries[mesh.get()];
    // A new mesh may reuse a freed mesh's address: the weak pointer tells them apart.
    const bool stale = entry.mesh.lock() != mesh || entry.version != mesh->Version();
    if (!entry.vertexArray || stale) {
        // A stale entry keeps its GL objects; glBufferData replaces their contents.
        if (!entry.vertexArray) {
            entry.vertexArray = MakeVertexArray();
            entry.vertices = MakeBuffer();
            entry.indices = MakeBuffer();
        }
        entry.mesh = mesh;
        entry.version = mesh->Version();
        glBindVertexArray(entry.vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.Get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(Mesh::Vertex)),
                     mesh->Vertices().data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so the vertex array is bound
        // first and a later hit need bind nothing else.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)),
                     mesh->Indices().data(), GL_STATIC_DRAW);
        DescribeVertexLayout();
        entry.indexCount = static_cast<GLsizei>(mesh->Indices().size());
    } else {
        glBindVertexArray(entry.vertexArray.Get());
    }
    return entry.indexCount;
}

void GpuMeshCache::Collect() {
    std::erase_if(entries, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace gallop::engine::gl

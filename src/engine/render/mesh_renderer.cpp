/*
 * Computes a renderer's world-space box from its mesh's local bounds and its object's transform,
 * storing nothing between calls.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/transform.h"

namespace gallop::engine::inline render {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) {
        return {};
    }
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace gallop::engine::render

#include "engine/render/mesh_renderer.h"

#include "engine/transform.h"

namespace gallop::engine {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) {
        return {};
    }
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace gallop::engine

#pragma once

#include <memory>

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline render {

// Draws a mesh with its object's transform. Meshes are shared; the material is this
// renderer's own.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }
    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }
    void SetMaterial(Material value) { material = std::move(value); }
    // Among transparent objects at the same distance, higher orders draw later (on top).
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The mesh's box in world space; empty without a mesh.
    Bounds WorldBounds() const;

  private:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    int sortingOrder = 0;
};

}  // namespace gallop::engine::render

#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/base/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline physics {

// A shape for ray casts and trigger overlaps, placed by its object's transform plus an offset
// (center) in the object's local space. The layer is the object's layer. A collider takes part
// while it is enabled and its object is active.
class Collider : public Component {
  public:
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value) { trigger = value; }
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    int Layer() const;
    // Given by the physics world at the first registration; tells pairs apart.
    std::uint64_t Serial() const { return serial; }

    // The nearest entry point along the ray within maxDistance; a ray that starts inside the
    // shape does not hit it.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    bool trigger = false;
    glm::vec3 center{0.0f};
    std::uint64_t serial = 0;
};

}  // namespace gallop::engine::physics

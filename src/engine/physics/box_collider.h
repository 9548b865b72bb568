#pragma once

#include <array>

#include "engine/physics/collider.h"

namespace gallop::engine::inline physics {

// An oriented box: its object's rotation, `size` scaled by the object's scale.
class BoxCollider : public Collider {
  public:
    // The box in world space: centre, unit axes and half extents along them.
    struct Oriented {
        glm::vec3 center{0.0f};
        std::array<glm::vec3, 3> axes{};
        glm::vec3 halfExtents{0.5f};
    };

    glm::vec3 Size() const { return size; }
    // Negative components are taken as their magnitude.
    void SetSize(const glm::vec3& value);
    Oriented WorldBox() const;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) override;

  private:
    glm::vec3 size{1.0f};
};

}  // namespace gallop::engine::physics

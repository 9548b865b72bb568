#pragma once

#include "engine/physics/collider.h"

namespace gallop::engine::inline physics {

// A sphere whose radius follows the largest component of its object's scale.
class SphereCollider : public Collider {
  public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) override;

  private:
    float radius = 0.5f;
};

}  // namespace gallop::engine::physics

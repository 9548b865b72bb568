#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/physics_world.h"

namespace gallop::engine::inline scene {
class Camera;
}

namespace gallop::engine::inline physics {

// Static facade over the current app's physics world.
class Physics {
  public:
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f,
                                             std::uint32_t layerMask = PhysicsWorld::ALL_LAYERS);
    // Casts from the camera (the main camera when null) through a screen point.
    static std::optional<RaycastHit> RaycastFromScreen(
        glm::vec2 screenPoint, const Camera* camera = nullptr,
        std::uint32_t layerMask = PhysicsWorld::ALL_LAYERS);
};

}  // namespace gallop::engine::physics

/*
 * Forwards ray casts to a physics world, either the current app's or, for screen points, the one
 * belonging to the camera's app. Without a camera, screen casts report no hit.
 */
#include "engine/physics/physics.h"

#include "engine/app/app.h"
#include "engine/scene/camera.h"

namespace gallop::engine::inline physics {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask) {
    return App::Require().Physics().Raycast(ray, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::RaycastFromScreen(glm::vec2 screenPoint, const Camera* camera,
                                                     std::uint32_t layerMask) {
    if (camera == nullptr) {
        camera = Camera::Main();
    }
    if (camera == nullptr) {
        return std::nullopt;
    }
    // The far clip distance bounds the cast, so nothing beyond the camera's range is hit.
    return camera->GetApp().Physics().Raycast(camera->ScreenPointToRay(screenPoint),
                                              camera->FarClip(), layerMask);
}

}  // namespace gallop::engine::physics

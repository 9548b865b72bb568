/*
 * Finds the camera to use and converts between world space and screen pixels. The matrices and the
 * two point conversions share the owner's transform, the field of view and the display's aspect,
 * read anew on each call, so nothing has to be refreshed after a move or a resize.
 */
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/scene/object_store.h"

namespace gallop::engine::inline scene {

Camera* Camera::Main() {
    App& app = App::Require();
    // Only one tagged object is looked at, the first active one. When none of its cameras is
    // enabled, the search falls through to the untagged lookup.
    if (SceneObject* tagged = app.Objects().FindWithTag(MAIN_CAMERA_TAG)) {
        for (Camera* camera : tagged->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return app.Objects().FindComponent<Camera>();
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The near plane is fixed first because the far plane is kept beyond it: SetClipPlanes(0, 0)
    // gives 0.0001 and 0.0011.
    nearClip = std::max(nearPlane, 1e-4f);
    farClip = std::max(farPlane, nearClip + 1e-3f);
}

float Camera::Aspect() const {
    return GetApp().GetDisplay().Aspect();
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::lookAtLH(t.Position(), t.Position() + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed to match ViewMatrix, with depth mapped to -1..1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const Display& display = GetApp().GetDisplay();
    // At least 1, so an empty display does not divide by zero.
    const float w = static_cast<float>(std::max(display.Width(), 1));
    const float h = static_cast<float>(std::max(display.Height(), 1));
    const float ndcX = 2.0f * screenPoint.x / w - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / h - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane one unit ahead. With a 60 degree field of view, the top centre of the
    // screen gives (0, 0.577, 1), a ray 30 degrees upwards.
    const glm::vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    return Ray{t.Position(), glm::normalize(t.Rotation() * local)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const Display& display = GetApp().GetDisplay();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point level with the camera has no projection; dividing by its z would blow up, so zeros
    // are returned.
    if (std::abs(local.z) < 1e-6f) {
        return {0.0f, 0.0f, 0.0f};
    }
    const float ndcX = local.x / (local.z * tanHalf * Aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(display.Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(display.Height()), local.z};
}

}  // namespace gallop::engine::scene

/*
 * Converts points between the screen, the world and a rectangle's own plane. The
 * screen-to-rectangle calls build on one another: containment tests the local point, which comes
 * from the world point where a view ray meets the plane. These take the camera from the caller,
 * while ScreenCenter goes the other way and finds the camera through the root canvas.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/ray.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (camera == nullptr)
        return {world.x, world.y};
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(
    const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera) {
    const Transform& t = rect.GetTransform();
    // Without a camera the ray runs straight along +z through the pixel.
    glm::vec3 origin{screenPoint.x, screenPoint.y, -1.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        origin = ray.origin;
        direction = ray.direction;
    }
    const glm::vec3 normal = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(direction, normal);
    // The ray runs along the plane, so the division below would give a huge or infinite distance.
    if (std::fabs(facing) < 1e-6f)
        return std::nullopt;
    // With an overlay ray starting at z -1 and an unrotated rectangle at z 0, this is 1 / 1 = 1,
    // which lands on z 0.
    const float distance = glm::dot(t.Position() - origin, normal) / facing;
    // A plane behind the camera is a miss. An overlay has no eye point, so rectangles on either
    // side of the start are accepted.
    if (camera != nullptr && distance < 0.0f)
        return std::nullopt;
    return origin + direction * distance;
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world)
        return std::nullopt;
    const glm::vec3 local = rect.GetTransform().InverseTransformPoint(*world);
    return glm::vec2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        glm::vec2 screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    const Rect& r = rect.GetRect();
    // All four edges count as inside, and a missed plane counts as outside.
    return local && local->x >= r.x && local->x <= r.x + r.width && local->y >= r.y &&
           local->y <= r.y + r.height;
}

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    const Rect& r = rect.GetRect();
    const glm::vec3 world =
        rect.GetTransform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    const Canvas* canvas = Canvas::RootCanvasOf(rect.Object());
    const Camera* camera = canvas != nullptr ? canvas->RenderCamera() : nullptr;
    return WorldToScreenPoint(camera, world);
}

}  // namespace gallop::engine::ui

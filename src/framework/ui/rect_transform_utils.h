#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// Places UI elements over world objects or over UI elements under another parent.
class RectTransformUtils {
  public:
    // The world point seen through `camera`, in parentRect's local space. The conversion
    // uses the canvas's camera in camera mode and none for a screen overlay. (0, 0) when the
    // point cannot be converted (a missing camera or canvas, or a ray that misses).
    static glm::vec2 WorldPointToLocalPointInRectangle(const glm::vec3& worldPoint,
                                                       const engine::Camera* camera,
                                                       const engine::ui::Canvas* canvas,
                                                       const engine::ui::RectTransform& parentRect);
    // The world position of `target` converted the same way into another parent's space.
    static glm::vec2 TranslateLocalPointBetweenRectangles(
        const engine::Camera* camera, const engine::ui::Canvas* canvas,
        const engine::ui::RectTransform& target,
        const engine::ui::RectTransform& anotherParentRectTrans);
};

}  // namespace gallop::framework::ui

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {

class Canvas;
class RectTransform;

// Conversions between screen points, world points and rectangles. A null camera means a
// screen overlay canvas, whose world space is screen pixels.
class RectTransformUtility {
  public:
    // The screen point of a world point (through the camera, or as is without one).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    // The point in the rectangle's own space (relative to its pivot) under a screen point;
    // empty when the view ray misses the rectangle's plane.
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const Camera* camera);
    // The world point on the rectangle's plane under a screen point.
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera);
    // The screen point at the rectangle's centre, as its canvas last laid it out.
    static glm::vec2 ScreenCenter(const RectTransform& rect);
};

}  // namespace gallop::engine::ui

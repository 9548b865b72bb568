/*
 * Converts positions in two steps, from world to screen and then from screen into a rectangle's
 * local space. The two steps may use different cameras: the first uses the one that views the
 * point, the second the one that renders the canvas. Failure returns (0, 0), which a caller cannot
 * tell from a real result at the origin.
 */
#include "framework/ui/rect_transform_utils.h"

#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace gallop::framework::ui {

using engine::ui::RectTransformUtility;

glm::vec2 RectTransformUtils::WorldPointToLocalPointInRectangle(
    const glm::vec3& worldPoint, const engine::Camera* camera, const engine::ui::Canvas* canvas,
    const engine::ui::RectTransform& parentRect) {
    if (camera == nullptr || canvas == nullptr)
        return {0.0f, 0.0f};
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    // A point behind the camera would project to a mirrored screen position, so it is rejected
    // before the conversion.
    if (screen.z < 0.0f)
        return {0.0f, 0.0f};  // behind the camera
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parentRect, {screen.x, screen.y}, canvas->RenderCamera());
    return local ? *local : glm::vec2(0.0f, 0.0f);
}

glm::vec2 RectTransformUtils::TranslateLocalPointBetweenRectangles(
    const engine::Camera* camera, const engine::ui::Canvas* canvas,
    const engine::ui::RectTransform& target,
    const engine::ui::RectTransform& anotherParentRectTrans) {
    if (canvas == nullptr)
        return {0.0f, 0.0f};
    const glm::vec3 world = target.GetTransform().Position();
    // UI world positions of an overlay canvas are already screen points.
    const engine::Camera* uiCamera = canvas->RenderCamera();
    // Projecting these points through a camera would transform them twice, so x and y go straight
    // to the second step, and the camera argument is ignored.
    if (uiCamera == nullptr) {
        const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
            anotherParentRectTrans, {world.x, world.y}, nullptr);
        return local ? *local : glm::vec2(0.0f, 0.0f);
    }
    // A null camera falls back to the canvas's own, which is known to be non-null here.
    return WorldPointToLocalPointInRectangle(world, camera != nullptr ? camera : uiCamera, canvas,
                                             anotherParentRectTrans);
}

}  // namespace gallop::framework::ui

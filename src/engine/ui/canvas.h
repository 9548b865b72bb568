#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_filter.h"

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {

class Graphic;
class RectTransform;

// The root of a UI tree. Every frame (in LateUpdate, after tweens and animators have moved
// things) it sizes its root rectangle to the screen divided by the scaler's factor, lays the
// tree out top-down (rectangles, then the fitters and layout groups that drive them), and
// builds its draw list and the list of pointer targets in draw order.
//
// SCREEN_SPACE_OVERLAY draws over everything, world space equal to screen pixels.
// SCREEN_SPACE_CAMERA places the canvas on a plane `planeDistance` in front of a camera,
// filling its view; without a camera it behaves as an overlay. Canvases below another canvas
// are part of that canvas's tree. Canvases draw in ascending sortingOrder.
class Canvas : public Component {
  public:
    enum class RenderMode { SCREEN_SPACE_OVERLAY, SCREEN_SPACE_CAMERA };

    struct HitTarget {
        Ref<Graphic> graphic;
        // STOP or PASS, as it was when drawn.
        PointerFilter filter = PointerFilter::STOP;
        std::array<glm::vec2, 4> corners{};
        Rect clip;
        bool clipped = false;

        // Its graphic is alive and enabled, and its quad (and clip) holds the point.
        bool Contains(glm::vec2 screenPoint) const;
    };

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value) { planeDistance = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // The camera the canvas renders with: its world camera in camera mode, else none.
    Camera* RenderCamera() const;

    // Screen pixels per UI unit of the last rebuild.
    float ScaleFactor() const { return scaleFactor; }
    bool IsRootCanvas() const;

    // Lays out and rebuilds the draw list now.
    void Rebuild();
    const DrawList& GetDrawList() const { return drawList; }
    // Pointer targets in draw order (the last is on top).
    const std::vector<HitTarget>& HitTargets() const { return hitTargets; }
    // The topmost graphic under the screen point that does not ignore pointers, or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;

    // The outermost enabled canvas above the object (or on it), or null.
    static Canvas* RootCanvasOf(const SceneObject& object);
    // Root canvases of the current app, in drawing order.
    static std::vector<Canvas*> ActiveRootCanvases();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void PlaceRoot(RectTransform& root, glm::vec2 screen);
    // Lays the rectangle out in its parent's rectangle (none for the root).
    void LayoutNode(RectTransform& rect, const Rect* parentRect);
    // Lays out what lies inside the laid-out rectangle.
    void LayoutInside(RectTransform& rect);
    void DrawNode(RectTransform& rect, float alpha, bool blocks, Rect clip, bool clipped);

    RenderMode renderMode = RenderMode::SCREEN_SPACE_OVERLAY;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
    glm::mat4 worldToScreen{1.0f};
    DrawList drawList;
    std::vector<HitTarget> hitTargets;
};

}  // namespace gallop::engine::ui

#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::game_ui {

// Markers over the pieces a move would kick, following those world points every frame.
class KickMarkers : public engine::Component {
  public:
    // Set by the scene.
    engine::Ref<engine::Camera> CameraWorld;
    engine::Ref<engine::ui::Canvas> RenderCanvas;
    std::string markerTemplate;
    float markerOffsetY = 70.0f;

    // Replaces the markers showing, if any, by one per point.
    void Show(std::span<const glm::vec3> targetPositions);
    void Hide();

    bool IsShowing() const { return isShowing; }
    std::vector<engine::ui::RectTransform*> Markers() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void PlaceMarkers();

    engine::Ref<engine::ui::RectTransform> parentRectTransform;
    std::vector<glm::vec3> targetPositions;
    std::vector<engine::Ref<engine::ui::RectTransform>> markers;
    bool isShowing = false;
};

}  // namespace gallop::game_ui

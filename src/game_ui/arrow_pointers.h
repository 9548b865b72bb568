#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace animation {
class Animator;
}
inline namespace audio {
class AudioSource;
}
inline namespace scene {
class Camera;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::game_ui {

// Bouncing arrows that point at what the player may tap: the two dice before a throw, or the
// pieces that can move. They follow their targets through the world camera every frame, so
// they stay on rolling dice and hopping pieces while the camera turns.
class ArrowPointers : public engine::Component {
  public:
    static constexpr int ARROW_COUNT = 4;
    static constexpr const char* SHOW_STATE = "Show";
    static constexpr const char* HIDE_STATE = "Hide";
    // The animator channel that lifts an arrow while it bounces (canvas units).
    static constexpr const char* BOUNCE_CHANNEL = "bounce";

    // Set by the scene, before the component is created.
    engine::Ref<engine::Camera> CameraWorld;
    engine::Ref<engine::ui::Canvas> RenderCanvas;
    std::string arrowTemplate;
    float DiceOffsetY = 90.0f;
    float PieceOffsetY = 110.0f;
    engine::Ref<engine::AudioSource> AudioSource;

    // Pieces when the first object carries a PieceBehavior, dice otherwise; at most four.
    void Show(std::span<engine::SceneObject* const> gameObjects);
    void Hide();

    bool IsShowing() const { return isShowing; }
    bool IsTrackingPieces() const { return isTrackPiece; }
    int TrackingObjectCount() const { return trackingObjectCount; }
    engine::ui::RectTransform* Arrow(int index) const;
    engine::Animator* ArrowAnimator(int index) const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void PlaceArrows();

    engine::Ref<engine::ui::RectTransform> rectTransform;
    std::array<engine::Ref<engine::Animator>, ARROW_COUNT> arrowAnimators;
    std::array<engine::Ref<engine::ui::RectTransform>, ARROW_COUNT> arrowRects;
    std::array<engine::Ref<engine::SceneObject>, ARROW_COUNT> trackingObjects;
    // Arrows out on screen: only those play their hide.
    std::array<bool, ARROW_COUNT> arrowShown{};
    int trackingObjectCount = 0;
    bool isShowing = false;
    bool isTrackPiece = false;
};

}  // namespace gallop::game_ui

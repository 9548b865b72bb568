#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace gallop::engine {
inline namespace render {
struct Bounds;
}
inline namespace input {
class AutoRotator;
}
inline namespace scene {
class Camera;
}
inline namespace input {
class DistanceKeeper;
}
inline namespace input {
class OrbitController;
}
}  // namespace gallop::engine

namespace gallop::board {

class CameraShaker;

// Drives the world camera of the game scene through the rig's orbit controller (pitch and
// yaw), distance keeper (pinch zoom) and auto-rotator: the normal and top views, the
// field-of-view zoom-out at the start of a match, an optional fade-in from black, the kick
// shake and the push in and out of the finish sequence.
//
// Drags reach the orbit only through RotateByDrag, called by the game loop's drag handler
// (a drag in the top view first leaves it), so the orbit's own drag handling is switched
// off when the manager is created. Pinches stay with the distance keeper. The rig references
// are read when the manager is created, so the scene sets them in its builder.
//
// With a FitTarget, the normal view's distance and the pinch limits are chosen from the
// screen's shape so the target's whole box stays on screen inside the margins, in the normal
// view and in the top view, and chosen again whenever the screen's shape changes.
class CameraManager : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "CameraManager";
    // A white texture in the app's texture library, tinted black for the fade.
    static constexpr const char* FADE_TEXTURE_NAME = "Textures/White";
    // The fade covers everything else on the overlay (lower depth draws on top).
    static constexpr int FADE_DEPTH = -1000;
    // How long after the shake the distance keeper takes over again (real time).
    static constexpr float SHAKE_SETTLE_SECONDS = 0.25f;
    // Within this many degrees of a yaw limit the auto-rotation turns back.
    static constexpr float AUTO_ROTATE_LIMIT_MARGIN = 1.0f;
    // Orbit degrees per screen pixel dragged: a swipe across a 1080-pixel-wide phone screen
    // turns the board by about 160°, enough to see it from the other side in one sweep,
    // while a short flick still nudges the view by a few degrees.
    static constexpr float DRAG_DEGREES_PER_PIXEL = 0.15f;

    struct ViewConfig {
        float pitch = 0.0f;
        float yaw = 0.0f;
        float distance = 0.0f;
    };

    engine::Ref<engine::Camera> CameraWorld;
    engine::Ref<CameraShaker> cameraShaker;
    engine::Ref<engine::OrbitController> orbit;
    engine::Ref<engine::DistanceKeeper> distanceKeeper;
    engine::Ref<engine::AutoRotator> autoRotator;

    bool FadeOnStart = false;
    // Alpha lost per second of frame time, per overlay draw.
    float FadeSpeed = 0.1f;
    float FadeAlpha = 1.0f;
    // The texture's name in the app's texture library; set when the manager is created.
    std::string FadeTexture;
    float StartFov = 9.0f;
    float ZoomTimeSecs = 1.0f;
    // The camera's authored field of view, remembered when the manager is created.
    float OriginalFov = 60.0f;
    ViewConfig InitViewConfigs;
    // The top view's distance is unused: it is the distance keeper's maximum.
    ViewConfig TopViewConfigs;
    bool IsTopView = false;

    // The object whose renderers (its own and its children's) must fit the screen; may be null.
    engine::Ref<engine::SceneObject> FitTarget;
    // Fractions of the screen's height kept free above and below the target (the player
    // cards and banners), and of its width at either side.
    float FitMarginTop = 0.14f;
    float FitMarginBottom = 0.14f;
    float FitMarginSide = 0.03f;
    // The closest pinch, as a fraction of the fitted normal distance.
    float PinchInRatio = 0.55f;

    // The least distance from the orbit's centre at which a camera turned by pitch and yaw,
    // with the vertical field of view and aspect, sees all eight corners of the box inside
    // the margins; 0 for an empty box.
    static float FitDistance(const engine::Bounds& box, glm::vec3 orbitCentre, float pitch,
                             float yaw, float verticalFov, float aspect, float marginTop,
                             float marginBottom, float marginSide);
    // Fits the views to the current screen now (also done by Update when its shape changes).
    void FitToScreen();

    void AutoRotate(bool autoRotate);
    // Calls OnPreShake, freezes the distance keeper, shakes the camera, and after the shake's
    // duration + SHAKE_SETTLE_SECONDS of real time gives the keeper back its control and
    // calls OnShakeDone. Either callback may be empty.
    void ShakeCamera(std::function<void()> OnPreShake, std::function<void()> OnShakeDone);
    void LockZoom(bool locked);
    void SetCameraView(float pitch, float yaw, float distance);
    void SwitchView();
    void AnimZoomOut(float delay);
    bool IsZooming() const { return zooming && IsRoutineRunning(zoomRoutine); }
    void PushIn(float amount, float duration);
    void PushOut(float amount, float duration);
    // Moves this object along its forward axis by moveAmount over the duration.
    void MoveCameraInOut(float moveAmount, float duration, engine::Ease easing);
    void SetCameraWorldFOV(float fieldOfView);
    // Turns the orbit by a drag of delta screen pixels: right turns the view right, up tilts
    // it down onto the board.
    void RotateByDrag(glm::vec2 delta);

  protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

  private:
    engine::Routine ZoomOut(float delay);
    void EndShake();

    engine::RoutineId zoomRoutine = 0;
    bool zooming = false;
    bool zoomLocked = false;
    int shakesRunning = 0;
    float fittedAspect = 0.0f;
};

}  // namespace gallop::board

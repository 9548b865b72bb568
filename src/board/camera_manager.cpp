/*
 * Chooses the orbit distance that fits the target, switches between two views, and runs the zoom,
 * shake and fade effects. FitToScreen writes the normal view's distance and the keeper's limits,
 * which SwitchView later reads. The distance keeper has two independent holds, the count of
 * running shakes and zoomLocked; it is enabled again only when neither applies, and Update doesn't
 * refit while either does. Awake must record OriginalFov before a zoom changes the camera, since
 * both the fitting and the zoom's end value rest on it.
 */
#include "board/camera_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "board/camera_shaker.h"
#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"
#include "engine/app/gui.h"
#include "engine/app/gui_draw_list.h"
#include "engine/app/shared_state_store.h"
#include "engine/input/auto_rotator.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/orbit_controller.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/routine/wait.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace gallop::board {

// The rotator stays off until AutoRotate(true). Each rig reference is optional, and a null one
// just skips its step.
void CameraManager::Awake() {
    if (engine::AutoRotator* rotator = autoRotator.Get()) {
        rotator->SetEnabled(false);
    }
    if (engine::OrbitController* controller = orbit.Get()) {
        controller->SetUseGestures(false);
    }
    auto& textures =
        GetApp().SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    // The library is shared by the whole app, so the texture is added only if nobody has done so
    // yet.
    if (textures.Find(FADE_TEXTURE_NAME) == nullptr) {
        textures.Add(FADE_TEXTURE_NAME, std::make_shared<engine::Texture>(1, 1));
    }
    FadeTexture = FADE_TEXTURE_NAME;
    if (const engine::Camera* camera = CameraWorld.Get()) {
        OriginalFov = camera->FieldOfView();
    }
}

// fittedAspect starts at 0, so the first update with a valid screen shape and a FitTarget also
// fits the view.
void CameraManager::Update() {
    // Not while a shake or the finish sequence holds the distance.
    if (FitTarget && shakesRunning == 0 && !zoomLocked &&
        GetApp().GetDisplay().Aspect() != fittedAspect) {
        FitToScreen();
    }
    engine::AutoRotator* rotator = autoRotator.Get();
    const engine::OrbitController* controller = orbit.Get();
    if (rotator == nullptr || controller == nullptr || !rotator->IsActiveAndEnabled() ||
        !controller->HasYawLimits()) {
        return;
    }
    // Turn back only when heading into a limit: the yaw stays within the margin for several
    // frames, and flipping the sign on each of them would pin the camera there.
    const float speed = rotator->Speed();
    // With YawMax at 30 and a speed of +5, a yaw of 29.2 flips the speed to -5. On the next frame
    // the yaw may still be above 29, but the negative speed no longer matches the upper test.
    const float yaw = controller->Yaw();
    if (speed < 0.0f && yaw <= controller->YawMin() + AUTO_ROTATE_LIMIT_MARGIN) {
        rotator->SetSpeed(-speed);
    } else if (speed > 0.0f && yaw >= controller->YawMax() - AUTO_ROTATE_LIMIT_MARGIN) {
        rotator->SetSpeed(-speed);
    }
}

void CameraManager::OnGUI() {
    if (!FadeOnStart) {
        return;
    }
    // At the default speed of 0.1 a fade from alpha 1 takes about ten seconds. The value may drop
    // below zero, which is what ends the fade, so it is clamped only for drawing.
    FadeAlpha -= GetApp().GetClock().DeltaTime() * FadeSpeed;
    const engine::Display& display = GetApp().GetDisplay();
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(display.Width()),
                              static_cast<float>(display.Height())};
    engine::GuiDrawList& overlay = GetApp().GetGui();
    const int depth = overlay.Depth();
    overlay.SetDepth(FADE_DEPTH);
    overlay.DrawTexture(screen, FadeTexture, {0.0f, 0.0f, 0.0f, std::max(FadeAlpha, 0.0f)});
    if (FadeAlpha < 0.0f) {
        overlay.DrawTexture(screen, FadeTexture, {0.0f, 0.0f, 0.0f, 0.0f});
        FadeOnStart = false;
    }
    // The earlier depth is put back so that later overlay draws are not placed at the fade's
    // depth.
    overlay.SetDepth(depth);
}

// Each corner gives a least distance per screen edge, and the largest of them wins. For the top
// edge, y must not exceed topLimit * (depth0 + distance), so distance is at least y / topLimit -
// depth0. With a 90° field of view and a top margin of 0.14, topLimit is 0.72; a corner with y =
// 3.6 and depth0 = 1 then needs 3.6 / 0.72 - 1 = 4. Starting at 0 keeps the result from going
// negative.
float CameraManager::FitDistance(const engine::Bounds& box, glm::vec3 orbitCentre, float pitch,
                                 float yaw, float verticalFov, float aspect, float marginTop,
                                 float marginBottom, float marginSide) {
    if (box.Empty() || aspect <= 0.0f) {
        return 0.0f;
    }
    const glm::quat rotation = engine::Transform::EulerToQuat({pitch, yaw, 0.0f});
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const float tanVertical = std::tan(glm::radians(verticalFov) * 0.5f);
    // Half-extents of the free part of the screen at one unit in front of the camera.
    const float sideLimit = tanVertical * aspect * std::max(1.0f - 2.0f * marginSide, 0.05f);
    const float topLimit = tanVertical * std::max(1.0f - 2.0f * marginTop, 0.05f);
    const float bottomLimit = tanVertical * std::max(1.0f - 2.0f * marginBottom, 0.05f);
    float distance = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter pick min or max per axis: corner 5 is max x, min y,
        // max z.
        const glm::vec3 point{(corner & 1) != 0 ? box.max.x : box.min.x,
                              (corner & 2) != 0 ? box.max.y : box.min.y,
                              (corner & 4) != 0 ? box.max.z : box.min.z};
        const glm::vec3 offset = point - orbitCentre;
        // The camera sits at orbitCentre - forward * distance, so the point's depth is
        // depth0 + distance; each screen edge is a bound that is linear in the distance.
        const float depth0 = glm::dot(offset, forward);
        const float x = glm::dot(offset, right);
        const float y = glm::dot(offset, up);
        distance = std::max({distance, std::abs(x) / sideLimit - depth0, y / topLimit - depth0,
                             -y / bottomLimit - depth0});
    }
    return distance;
}

// Both views are measured with OriginalFov, not the camera's current value, so a fit made during
// the opening zoom already suits its end.
void CameraManager::FitToScreen() {
    const float aspect = GetApp().GetDisplay().Aspect();
    const engine::SceneObject* target = FitTarget.Get();
    engine::DistanceKeeper* keeper = distanceKeeper.Get();
    if (target == nullptr || keeper == nullptr || aspect <= 0.0f) {
        return;
    }
    engine::Bounds box;
    for (const engine::MeshRenderer* renderer :
         target->GetComponentsInChildren<engine::MeshRenderer>()) {
        box.Encapsulate(renderer->WorldBounds());
    }
    if (box.Empty()) {
        return;
    }
    // Recorded only once there is something to fit, so while the target has no renderers with
    // bounds Update keeps trying on each frame.
    fittedAspect = aspect;
    const glm::vec3 centre = GetTransform().Position();
    const float normal =
        FitDistance(box, centre, InitViewConfigs.pitch, InitViewConfigs.yaw, OriginalFov, aspect,
                    FitMarginTop, FitMarginBottom, FitMarginSide);
    const float top =
        FitDistance(box, centre, TopViewConfigs.pitch, TopViewConfigs.yaw, OriginalFov, aspect,
                    FitMarginTop, FitMarginBottom, FitMarginSide);
    InitViewConfigs.distance = normal;
    // The top view stands at the keeper's maximum, so that is where it fits.
    keeper->SetLimits(normal * PinchInRatio, std::max(normal, top));
    keeper->SetDistance(IsTopView ? keeper->MaxDistance() : normal);
}

void CameraManager::AutoRotate(bool autoRotate) {
    if (engine::AutoRotator* rotator = autoRotator.Get()) {
        rotator->SetEnabled(autoRotate);
    }
}

void CameraManager::ShakeCamera(std::function<void()> OnPreShake,
                                std::function<void()> OnShakeDone) {
    if (OnPreShake) {
        OnPreShake();
    }
    if (engine::DistanceKeeper* keeper = distanceKeeper.Get()) {
        keeper->SetEnabled(false);
    }
    // A count rather than a flag, because shakes can overlap and each has its own delayed
    // EndShake.
    ++shakesRunning;
    // Without a shaker the duration stays 0, and OnShakeDone still follows after the settle time.
    float duration = 0.0f;
    if (CameraShaker* shaker = cameraShaker.Get()) {
        duration = shaker->duration;
        shaker->Shake();
    }
    // Dies with this object, so a scene unloaded mid-shake calls nothing back.
    engine::Tweens::DelayedCall(
        duration + SHAKE_SETTLE_SECONDS,
        [self = engine::Ref<CameraManager>(this), done = std::move(OnShakeDone)] {
            if (CameraManager* manager = self.Get()) {
                // Runs before the callback, so the keeper has its control back by then unless
                // another shake or the zoom lock holds it.
                manager->EndShake();
                if (done) {
                    done();
                }
            }
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(&Object());
}

void CameraManager::EndShake() {
    shakesRunning = std::max(shakesRunning - 1, 0);
    // A second kick inside the first one's shake keeps the keeper frozen until both end.
    if (shakesRunning > 0 || zoomLocked) {
        return;
    }
    if (engine::DistanceKeeper* keeper = distanceKeeper.Get()) {
        keeper->SetEnabled(true);
    }
}

void CameraManager::LockZoom(bool locked) {
    zoomLocked = locked;
    if (engine::DistanceKeeper* keeper = distanceKeeper.Get()) {
        // Unlocking during a shake leaves the keeper disabled; the last EndShake enables it.
        keeper->SetEnabled(!locked && shakesRunning == 0);
    }
}

void CameraManager::SetCameraView(float pitch, float yaw, float distance) {
    if (engine::DistanceKeeper* keeper = distanceKeeper.Get()) {
        keeper->SetDistance(distance);
    }
    if (engine::OrbitController* controller = orbit.Get()) {
        controller->GetTransform().SetLocalEulerAngles({pitch, yaw, 0.0f});
        // The default is overwritten on every switch, so a drag in between is forgotten.
        controller->SetDefaultRotation(pitch, yaw);
        controller->ResetToDefault();
    }
}

void CameraManager::SwitchView() {
    IsTopView = !IsTopView;
    if (IsTopView) {
        const engine::DistanceKeeper* keeper = distanceKeeper.Get();
        // The fallback of 0 is never applied, since SetCameraView skips the distance when there is
        // no keeper.
        const float distance = keeper != nullptr ? keeper->MaxDistance() : 0.0f;
        SetCameraView(TopViewConfigs.pitch, TopViewConfigs.yaw, distance);
    } else {
        SetCameraView(InitViewConfigs.pitch, InitViewConfigs.yaw, InitViewConfigs.distance);
    }
}

void CameraManager::AnimZoomOut(float delay) {
    // A stopped routine never reaches the line that clears zooming, so the flag alone can be
    // stale; IsZooming therefore also asks whether the routine is running.
    if (zooming) {
        StopRoutine(zoomRoutine);
    }
    zooming = true;
    zoomRoutine = StartRoutine(ZoomOut(delay));
}

engine::Routine CameraManager::ZoomOut(float delay) {
    // The narrow start view is applied before the delay, so it holds throughout the wait.
    SetCameraWorldFOV(StartFov);
    if (delay > 0.0f) {
        engine::Wait wait = engine::Wait::Seconds(delay);
        co_await wait;
    }
    float t = 0.0f;
    while (t < ZoomTimeSecs) {
        const float u = std::clamp(t / ZoomTimeSecs, 0.0f, 1.0f);
        // Smoothstep easing, slow at both ends. From 9 to 60 degrees, u = 0.25 gives a weight of
        // 0.156 and about 17 degrees, and u = 0.5 gives 34.5. A ZoomTimeSecs of 0 skips the loop,
        // so nothing is divided by it.
        const float weight = u * u * (3.0f - 2.0f * u);
        SetCameraWorldFOV(StartFov + (OriginalFov - StartFov) * weight);
        engine::Wait frame = engine::Wait::NextFrame();
        co_await frame;
        t += GetApp().GetClock().DeltaTime();
    }
    // The loop ends before weight 1 is applied, so the exact end value is set here. zooming stays
    // true for one more frame.
    SetCameraWorldFOV(OriginalFov);
    engine::Wait frame = engine::Wait::NextFrame();
    co_await frame;
    zooming = false;
}

void CameraManager::PushIn(float amount, float duration) {
    MoveCameraInOut(amount, duration, engine::Ease::OUT_CUBIC);
}

void CameraManager::PushOut(float amount, float duration) {
    MoveCameraInOut(-amount, duration, engine::Ease::LINEAR);
}

// The target is fixed at the call from the current position and facing, so a push begun during
// another starts from wherever that one has got to. FitToScreen uses this same position as the
// orbit's centre, so a fit made after a push measures from the moved point.
void CameraManager::MoveCameraInOut(float moveAmount, float duration, engine::Ease easing) {
    const engine::Transform& transform = GetTransform();
    const glm::vec3 to = transform.Position() + transform.Forward() * moveAmount;
    engine::Tweens::Move(Object(), to, duration).SetEase(easing);
}

void CameraManager::SetCameraWorldFOV(float fieldOfView) {
    if (engine::Camera* camera = CameraWorld.Get()) {
        camera->SetFieldOfView(fieldOfView);
    }
}

// The axes cross over: vertical movement changes pitch and horizontal movement changes yaw. A
// delta of (100, 40) pixels becomes a pitch change of -6 and a yaw change of 15 degrees.
void CameraManager::RotateByDrag(glm::vec2 delta) {
    if (engine::OrbitController* controller = orbit.Get()) {
        controller->Rotate(-delta.y * DRAG_DEGREES_PER_PIXEL, delta.x * DRAG_DEGREES_PER_PIXEL);
    }
}

}  // namespace gallop::board

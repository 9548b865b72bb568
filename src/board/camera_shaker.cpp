/*
 * Runs a position shake on the camera cached in Awake or on one passed in, keeping the tween's
 * handle so that a later shake can finish the earlier one first.
 */
#include "board/camera_shaker.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace gallop::board {

void CameraShaker::Awake() {
    targetCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void CameraShaker::Shake() {
    // Without a camera on this object the call does nothing.
    if (engine::Camera* camera = targetCamera.Get()) {
        Shake(*camera, strength);
    }
}

void CameraShaker::Shake(engine::Camera& camera, glm::vec3 shakeStrength) {
    shake.Kill(true);
    shake = engine::Tweens::ShakePosition(camera.Object(), duration, shakeStrength, vibrato,
                                          /*randomness=*/0.0f, /*fadeOut=*/true);
}

}  // namespace gallop::board

#pragma once

#include <glm/vec3.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine {
inline namespace scene {
class Camera;
}
}  // namespace gallop::engine

namespace gallop::board {

// Shakes a camera's position with the tweening library, fading out toward the end.
class CameraShaker : public engine::Component {
  public:
    float duration = 0.5f;
    // Amplitude per axis, in the camera's local space.
    glm::vec3 strength{1.0f, 1.0f, 0.0f};
    int vibrato = 6;
    // The camera on this object, taken when the component is created.
    engine::Ref<engine::Camera> targetCamera;

    // Shakes targetCamera with the fields' values.
    void Shake();
    // Shakes the given camera with the given strength and the fields' duration and vibrato.
    // A shake still running is first brought to its end, so the camera returns to where it
    // was before the new one starts from there.
    void Shake(engine::Camera& camera, glm::vec3 shakeStrength);
    bool IsShaking() const { return shake.IsActive(); }

  protected:
    void Awake() override;

  private:
    engine::TweenHandle shake;
};

}  // namespace gallop::board

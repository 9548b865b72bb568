#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/base/color.h"
#include "engine/tween/sequence_handle.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline tween {

// Static facade that creates tweens in the current app. Transform tweens take the object as
// their target, so they die with it. Durations are in seconds of scaled time unless the
// tween is set unscaled.
class Tweens {
  public:
    static TweenHandle Move(SceneObject& object, glm::vec3 to, float duration);
    static TweenHandle LocalMove(SceneObject& object, glm::vec3 to, float duration);
    // Euler angles in degrees; turns along the shortest arc.
    static TweenHandle Rotate(SceneObject& object, glm::vec3 toEuler, float duration);
    static TweenHandle LocalRotate(SceneObject& object, glm::vec3 toEuler, float duration);
    static TweenHandle Scale(SceneObject& object, glm::vec3 to, float duration);

    static TweenHandle FloatTo(std::function<float()> getter,
                               std::function<void(const float&)> setter, float to, float duration);
    static TweenHandle VectorTo(std::function<glm::vec3()> getter,
                                std::function<void(const glm::vec3&)> setter, glm::vec3 to,
                                float duration);
    static TweenHandle ColorTo(std::function<Color()> getter,
                               std::function<void(const Color&)> setter, Color to, float duration);
    // A value that lives only in the callback.
    static TweenHandle Virtual(float from, float to, float duration,
                               std::function<void(float)> onValue);

    static TweenHandle DelayedCall(float delay, std::function<void()> callback,
                                   bool ignoreTimeScale = false);

    static TweenHandle ShakePosition(SceneObject& object, float duration, glm::vec3 strength,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true);

    static SequenceHandle NewSequence();

    // Kills the tweens whose target is the object (with complete: they jump to their end).
    static int Kill(SceneObject& object, bool complete = false);
};

}  // namespace gallop::engine::tween

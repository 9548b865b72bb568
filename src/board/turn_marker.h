#pragma once

#include <glm/vec3.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::board {

// The arrow on the board that points along the base direction of the team on turn.
class TurnMarker : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> turnMarkerObj;
    // Holds the change-of-turn sound.
    engine::Ref<engine::AudioSource> audioSource;

    // Places the marker on the point, its forward axis along the direction.
    void UpdatePosition(glm::vec3 direction, glm::vec3 point);
    // Only when both the source and its clip are set.
    void PlaySound();
};

}  // namespace gallop::board

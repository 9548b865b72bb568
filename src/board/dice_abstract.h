#pragma once

#include <glm/vec3.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
}  // namespace gallop::engine

namespace gallop::board {

// The base of a die on the board: where it rests, the animated model, the value it shows or
// is rolling to, and its landing sound (the AudioSource on the die's own object).
class DiceAbstract : public engine::Component {
  public:
    // Told when a die has played its roll through; it asks the dice for their state itself.
    class IDiceListener {
      public:
        virtual ~IDiceListener() = default;
        virtual void OnDiceStopFromRoll() = 0;
    };

    glm::vec3 initGroundPosition{-0.3f, 0.5f, 0.3f};
    // Euler angles in degrees.
    glm::vec3 initGroundRotation{270.f, 0.f, 0.f};
    // The animated die model (a child). When the scene leaves it unset, the child named
    // "Model" is taken when the component is created.
    engine::Ref<engine::SceneObject> Model;
    engine::Ref<engine::AudioSource> AudioSource;
    int number = 1;
    // True while the die rests, and from the first ground contact of a roll on.
    bool IsOnGround = true;

    // Puts the die's object back on its rest position and rotation.
    virtual void ResetGroundPosition();
    int GetNumber() const { return number; }

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace gallop::board

#pragma once

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::board {

// On the die model, beside its trigger collider: raises OnGroundCollided whenever the
// collider starts touching another one. The scene connects it to the die's OnGroundCollied.
class DiceModel : public engine::Component {
  public:
    engine::VoidEvent OnGroundCollided;

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace gallop::board

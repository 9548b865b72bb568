#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::inline physics {

// Marks an object (and the colliders below it) as a moving body: trigger-enter callbacks
// fire only for pairs where one side has a rigid body. No dynamics are simulated; removing
// the component takes the object out of trigger checks.
class RigidBody : public Component {
  public:
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value) { kinematic = value; }

  private:
    bool kinematic = true;
};

}  // namespace gallop::engine::physics

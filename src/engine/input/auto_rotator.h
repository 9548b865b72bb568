#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::inline input {

class OrbitController;

// While enabled, turns an orbit's yaw at `speed` degrees per second of scaled time (the sign
// picks the direction). The orbit is the one set, or the first found on this object or above.
class AutoRotator : public Component {
  public:
    float Speed() const { return speed; }
    void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
    void SetOrbit(OrbitController* value);
    OrbitController* Orbit() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float speed = 10.0f;
    Ref<OrbitController> orbit;
};

}  // namespace gallop::engine::input

#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::inline input {

// Keeps its object at `distance` behind its parent's origin (local -Z), changed by pinch
// gestures within minimum and maximum. While the component is disabled the distance is
// frozen: pinches are ignored and the object is left where it is.
class DistanceKeeper : public Component {
  public:
    float Distance() const { return distance; }
    // Clamped to the limits; applied at once.
    void SetDistance(float value);
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    void SetLimits(float minimum, float maximum);
    void SetUseGestures(bool value) { useGestures = value; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply();

    float distance = 10.0f;
    float minDistance = 1.0f;
    float maxDistance = 100.0f;
    bool useGestures = true;
};

}  // namespace gallop::engine::input

#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::inline input {

// Turns its object to a pitch and yaw (degrees), driven by drag gestures that did not start
// over the UI. Pitch is kept within its limits, and yaw too once yaw limits are set.
class OrbitController : public Component {
  public:
    float Pitch() const { return pitch; }
    float Yaw() const { return yaw; }
    void SetRotation(float pitchDegrees, float yawDegrees);
    // Adds to pitch and yaw (within the limits).
    void Rotate(float deltaPitch, float deltaYaw);

    void SetPitchLimits(float minimum, float maximum);
    float PitchMin() const { return pitchMin; }
    float PitchMax() const { return pitchMax; }
    void SetYawLimits(float minimum, float maximum);
    void ClearYawLimits() { yawLimited = false; }
    bool HasYawLimits() const { return yawLimited; }
    float YawMin() const { return yawMin; }
    float YawMax() const { return yawMax; }

    void SetDefaultRotation(float pitchDegrees, float yawDegrees);
    float DefaultPitch() const { return defaultPitch; }
    float DefaultYaw() const { return defaultYaw; }
    void ResetToDefault() { SetRotation(defaultPitch, defaultYaw); }

    // Degrees per screen pixel dragged.
    void SetSensitivity(float degreesPerPixel) { sensitivity = degreesPerPixel; }
    void SetUseGestures(bool value) { useGestures = value; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Apply();

    float pitch = 0.0f;
    float yaw = 0.0f;
    float pitchMin = -89.0f;
    float pitchMax = 89.0f;
    bool yawLimited = false;
    float yawMin = -180.0f;
    float yawMax = 180.0f;
    float defaultPitch = 0.0f;
    float defaultYaw = 0.0f;
    float sensitivity = 0.25f;
    bool useGestures = true;
};

}  // namespace gallop::engine::input

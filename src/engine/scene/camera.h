#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/ray.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline scene {

// A perspective camera looking along its object's forward (+Z). The aspect follows the
// screen. Screen points are pixels from the bottom-left.
class Camera : public Component {
  public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The enabled camera tagged MainCamera, else the first enabled camera; null if none.
    static Camera* Main();

    float FieldOfView() const { return fieldOfView; }
    // Vertical field of view in degrees, kept within 1..179.
    void SetFieldOfView(float degrees);
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    void SetClipPlanes(float nearPlane, float farPlane);
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  private:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

}  // namespace gallop::engine::scene

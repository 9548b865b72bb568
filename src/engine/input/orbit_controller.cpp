/*
 * Keeps a pitch and yaw and writes them to the object's transform. Every change of angle or limit
 * ends in Apply, which clamps before writing, while Update turns the frame's drag into a Rotate.
 */
#include "engine/input/orbit_controller.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/input/gestures.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline input {

namespace {
// Maps angles above 180 to their negative equal, so 350 becomes -10 and fits limits that lie
// around zero.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

void OrbitController::Awake() {
    // Starts from the authored rotation.
    const glm::vec3 euler = GetTransform().LocalEulerAngles();
    pitch = Signed(euler.x);
    yaw = Signed(euler.y);
    // Taken before Apply clamps; ResetToDefault clamps it on use.
    defaultPitch = pitch;
    defaultYaw = yaw;
    Apply();
}

void OrbitController::SetRotation(float pitchDegrees, float yawDegrees) {
    pitch = pitchDegrees;
    yaw = yawDegrees;
    Apply();
}

void OrbitController::Rotate(float deltaPitch, float deltaYaw) {
    SetRotation(pitch + deltaPitch, yaw + deltaYaw);
}

// The limits may come in either order; sorting them keeps the range valid for std::clamp.
void OrbitController::SetPitchLimits(float minimum, float maximum) {
    pitchMin = std::min(minimum, maximum);
    pitchMax = std::max(minimum, maximum);
    Apply();
}

void OrbitController::SetYawLimits(float minimum, float maximum) {
    yawLimited = true;
    yawMin = std::min(minimum, maximum);
    yawMax = std::max(minimum, maximum);
    Apply();
}

// Changes only what ResetToDefault returns to, not the current view.
void OrbitController::SetDefaultRotation(float pitchDegrees, float yawDegrees) {
    defaultPitch = pitchDegrees;
    defaultYaw = yawDegrees;
}

void OrbitController::Update() {
    if (!useGestures) {
        return;
    }
    const glm::vec2 drag = GetApp().GetGestures().DragDelta(true);
    if (drag.x != 0.0f || drag.y != 0.0f) {
        // Dragging right turns the view right; dragging up tilts it down onto the board.
        Rotate(-drag.y * sensitivity, drag.x * sensitivity);
    }
}

void OrbitController::Apply() {
    pitch = std::clamp(pitch, pitchMin, pitchMax);
    if (yawLimited) {
        yaw = std::clamp(yaw, yawMin, yawMax);
    }
    GetTransform().SetLocalEulerAngles({pitch, yaw, 0.0f});
}

}  // namespace gallop::engine::input

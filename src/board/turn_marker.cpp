/*
 * Turns the marker in quarter steps counted from the left of the main view direction and moves it
 * to the point in the same call. The sound is separate and plays only when asked for.
 */
#include "board/turn_marker.h"

#include "board/board_direction_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void TurnMarker::UpdatePosition(glm::vec3 direction, glm::vec3 point) {
    if (!turnMarkerObj) {
        return;
    }
    using Utils = BoardDirectionUtils;
    const glm::vec3 forward = Utils::GetLeft(Utils::MainViewDirection());
    // Kept when none of the tests below matches; it faces the same way as +90.
    float yaw = -270.0f;
    if (Utils::SameDirection(direction, forward)) {
        yaw = 0.0f;
    } else if (Utils::SameDirection(direction, Utils::GetLeft(forward))) {
        yaw = -90.0f;
    } else if (Utils::SameDirection(direction, Utils::GetBack(forward))) {
        yaw = -180.0f;
    }
    engine::Transform& marker = turnMarkerObj->GetTransform();
    marker.SetPosition(point);
    marker.SetRotation(engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
}

void TurnMarker::PlaySound() {
    if (audioSource && audioSource->Clip()) {
        audioSource->Play();
    }
}

}  // namespace gallop::board

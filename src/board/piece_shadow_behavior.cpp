/*
 * Compares the piece's facing with eight directions, the four sides and the four diagonals
 * relative to the main view, split into two groups of four. Each group maps to one pose of the
 * shadow quad.
 */
#include "board/piece_shadow_behavior.h"

#include <array>

#include "board/board_direction_utils.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void PieceShadowBehavior::Awake() {
    if (!shadowTrans) {
        shadowTrans = Object().GetRef();
    }
}

void PieceShadowBehavior::UpdateForDirection(glm::vec3 pieceDirection) {
    // Repeats the fallback from Awake, so an update that arrives before Awake still has a quad to
    // pose.
    if (!shadowTrans) {
        shadowTrans = Object().GetRef();
    }
    using Utils = BoardDirectionUtils;
    const glm::vec3 m = Utils::MainViewDirection();
    const std::array<glm::vec3, 4> plain = {m, Utils::GetLeft(m),
                                            Utils::GetRotatedDirection(m, -45.0f),
                                            Utils::GetRotatedDirection(Utils::GetLeft(m), -45.0f)};
    const std::array<glm::vec3, 4> mirrored = {
        Utils::GetRight(m), Utils::GetBack(m),
        Utils::GetRotatedDirection(Utils::GetRight(m), -45.0f),
        Utils::GetRotatedDirection(Utils::GetBack(m), -45.0f)};
    const auto facesAny = [&](const std::array<glm::vec3, 4>& directions) {
        for (const glm::vec3& d : directions) {
            if (Utils::SameDirection(pieceDirection, d)) {
                return true;
            }
        }
        return false;
    };
    engine::Transform& shadow = shadowTrans->GetTransform();
    // A facing that matches neither group leaves the shadow in its previous pose.
    if (facesAny(plain)) {
        shadow.SetLocalScale({1.0f, 1.0f, 1.0f});
        // World rotation, so the quad does not turn along with its parent.
        shadow.SetRotation(engine::Transform::EulerToQuat({0.0f, 0.0f, 0.0f}));
    } else if (facesAny(mirrored)) {
        // The negative z scale mirrors the quad, and the 90 degree yaw then lays the mirrored
        // image along the other axis.
        shadow.SetLocalScale({1.0f, 1.0f, -1.0f});
        shadow.SetRotation(engine::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
    }
}

}  // namespace gallop::board

/*
 * Moves a piece over the board by splitting the work between two objects: the root slides in a
 * straight line to the target point, while the model child takes the height, wobble and yaw. The
 * hop is a coroutine that advances once per frame and picks its curve and duration from
 * boardPosition, so the destination must be set before the hop begins. SetDirection closes the hop
 * and keeps the stored direction, the model's yaw and the shadow in step.
 */
#include "board/piece_behavior.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "board/board_direction_utils.h"
#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/app/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

core::TeamEnum PieceBehavior::Team() const {
    return core::EnumUtils::TeamOfPiece(PieceId);
}

void PieceBehavior::Start() {
    rotateAmount = 0;
}

void PieceBehavior::SetBoardPos(int position) {
    // Both positions change together, so IsReachDestination() is true right away; SetDestination
    // alone opens a gap that the walk then closes.
    boardPosition = position;
    movingBoardPosition = position;
}

void PieceBehavior::SetDirection(glm::vec3 newDirection) {
    direction = newDirection;
    // The yaw is measured from the main view direction, so facing that way is the model's zero
    // angle.
    SetYAngleOnBoard(static_cast<float>(BoardDirectionUtils::GetAngleBetweenDirection(
        BoardDirectionUtils::MainViewDirection(), newDirection)));
    if (shadow) {
        shadow->UpdateForDirection(newDirection);
    }
}

void PieceBehavior::SetYAngleOnBoard(float degree) {
    yDegree = degree;
    if (model) {
        model->GetTransform().SetRotation(engine::Transform::EulerToQuat({0.0f, degree, 0.0f}));
    }
}

void PieceBehavior::RemovePhysicsComponents() {
    if (!model) {
        return;
    }
    // Immediate destruction is what lets the loop end: a collider removed later would be found
    // again by the next lookup.
    while (auto* collider = model->GetComponent<engine::BoxCollider>()) {
        engine::SceneObject::DestroyImmediate(collider);
    }
    while (auto* body = model->GetComponent<engine::RigidBody>()) {
        engine::SceneObject::DestroyImmediate(body);
    }
}

const board::PieceResources& PieceBehavior::Resources() const {
    // Pieces without an asset share one set of defaults, whose height curves are empty.
    static const board::PieceResources defaults;
    return PieceResources ? *PieceResources : defaults;
}

void PieceBehavior::SettleModel() {
    if (model) {
        model->GetTransform().SetLocalPosition({0.0f, Resources().initPieceModelLocalY, 0.0f});
    }
}

void PieceBehavior::StartHop(glm::vec3 point, glm::vec3 posDirection) {
    // Two hops at once would both write the root's position each frame.
    StopRoutine(hopRoutine);
    hopRoutine = StartRoutine(Hop(point, posDirection));
}

engine::Routine PieceBehavior::Hop(glm::vec3 point, glm::vec3 posDirection) {
    // The hop may run on the board's runner: stop touching this piece once it is destroyed.
    const engine::Ref<PieceBehavior> self(this);
    // Shares ownership for the whole coroutine, so res stays valid across the waits even if the
    // piece drops or replaces its resources.
    const std::shared_ptr<const board::PieceResources> keep = PieceResources;
    const board::PieceResources& res = Resources();

    const core::TeamEnum team = Team();
    const engine::AnimationCurve* heightCurve = &res.pieceYMoveCurve;
    float duration = res.MoveStepDuration;
    // The validity and team checks come first, so TeamActivatePosition is asked only for a known
    // team.
    if (core::Board::IsValid(boardPosition) && team != core::TeamEnum::UNKNOWN &&
        boardPosition == core::Board::TeamActivatePosition(team)) {
        heightCurve = &res.pieceYActivateCurve;
        duration = res.ActivateDuration;
    } else if (core::Board::IsHomePosition(boardPosition)) {
        heightCurve = &res.pieceYReturnHomeCurve;
        duration = res.ReturnHomeDuration;
    }
    const engine::AnimationCurve* wobble =
        res.pieceShakeCurve && !res.pieceShakeCurve->Empty() ? &*res.pieceShakeCurve : nullptr;

    toMovePoint = point;
    const glm::vec3 start = GetTransform().Position();
    const glm::quat modelStartRotation =
        model ? model->GetTransform().LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float startAngle = yDegree;
    rotateAmount = BoardDirectionUtils::GetAngleBetweenDirection(direction, posDirection);
    // The shortest way round to the new facing.
    float turn = std::fmod(static_cast<float>(rotateAmount), 360.0f);
    // A turn of 270 becomes -90, and one of -270 becomes 90; exactly 180 either way is left alone.
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }

    float t = 0.0f;
    while (t < duration) {
        const float u = std::clamp(t / duration, 0.0f, 1.0f);
        GetTransform().SetPosition(glm::mix(start, point, u));
        if (model) {
            engine::Transform& modelTransform = model->GetTransform();
            glm::vec3 local = modelTransform.LocalPosition();
            // The curve takes elapsed seconds rather than the 0 to 1 fraction, so its keys should
            // span the chosen duration.
            local.y = heightCurve->Empty() ? res.initPieceModelLocalY : heightCurve->Evaluate(t);
            modelTransform.SetLocalPosition(local);
            if (wobble != nullptr) {
                // Adds to the model's current rotation, so the wobble builds up over the frames.
                // On a turning hop, SetYAngleOnBoard below replaces it in the same frame.
                modelTransform.Rotate({0.0f, wobble->Evaluate(t), 0.0f});
            }
        }
        if (rotateAmount != 0) {
            // Turning is timed by the step duration even in longer hops: with the defaults, a 0.45
            // second hop is half turned at 0.1 seconds and fully turned at 0.2.
            const float turned = res.MoveStepDuration > 0.0f
                                     ? std::clamp(t / res.MoveStepDuration, 0.0f, 1.0f)
                                     : 1.0f;
            SetYAngleOnBoard(startAngle + turn * turned);
        }
        engine::Wait frame = engine::Wait::NextFrame();
        co_await frame;
        // The piece may have gone during the wait, so no member may be touched before this check.
        if (!self) {
            co_return;
        }
        t += engine::Time::DeltaTime();
    }

    // The loop ends without drawing the last instant, so the exact end pose is written here.
    GetTransform().SetPosition(point);
    if (model) {
        model->GetTransform().SetLocalPosition({0.0f, res.initPieceModelLocalY, 0.0f});
        // Drops the wobble gathered on a straight hop; SetDirection then sets the final yaw.
        model->GetTransform().SetLocalRotation(modelStartRotation);
    }
    SetDirection(posDirection);
    // The routine ends one frame after landing, and since nothing follows the wait, the piece need
    // not be checked again.
    engine::Wait last = engine::Wait::NextFrame();
    co_await last;
}

}  // namespace gallop::board

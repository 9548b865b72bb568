#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "board/piece_resources.h"
#include "board/piece_shadow_behavior.h"
#include "core/piece_enum.h"
#include "core/piece_movement_dto.h"
#include "core/team_enum.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::board {

// One piece on the board. The root stands on the board point; only the `model` child turns
// and rises during a hop.
class PieceBehavior : public engine::Component {
  public:
    std::shared_ptr<const board::PieceResources> PieceResources;
    core::PieceEnum PieceId = core::PieceEnum::UNKNOWN;
    // The turned part, with the box collider and rigid body that the touch ray hits.
    engine::Ref<engine::SceneObject> model;
    engine::Ref<PieceShadowBehavior> shadow;  // may be null
    // The move this piece may make with the current dice.
    std::optional<core::PieceMovementDto> PieceMovement;

    core::TeamEnum Team() const;
    // The position the piece stands on or is going to.
    int BoardPosition() const { return boardPosition; }
    // The position it has reached during a walk.
    int GetMovingPosition() const { return movingBoardPosition; }
    void SetMovingPosition(int position) { movingBoardPosition = position; }
    void SetBoardPos(int position);
    // Only the destination, leaving the walk where it is (the move of the board).
    void SetDestination(int position) { boardPosition = position; }
    bool IsReachDestination() const { return movingBoardPosition == boardPosition; }

    glm::vec3 Direction() const { return direction; }
    float YDegree() const { return yDegree; }
    int RotateAmount() const { return rotateAmount; }
    glm::vec3 ToMovePoint() const { return toMovePoint; }
    // Turns the model (and the shadow) to face the direction.
    void SetDirection(glm::vec3 direction);
    // A pure yaw of the model in world space; the root never turns.
    void SetYAngleOnBoard(float degree);
    // Takes the piece out of the touch ray's reach.
    void RemovePhysicsComponents();

    // One hop to a world point, ending with the given facing. The height curve and duration
    // follow the piece's destination: its start square, a yard, or any other square.
    engine::Routine Hop(glm::vec3 point, glm::vec3 posDirection);
    // A hop of its own, replacing one this piece is already making on its own.
    void StartHop(glm::vec3 point, glm::vec3 posDirection);
    // The model back at rest on the piece, as a hop ends (a hop stopped halfway leaves it
    // raised).
    void SettleModel();
    bool IsHopping() const { return IsRoutineRunning(hopRoutine); }

  protected:
    void Start() override;

  private:
    const board::PieceResources& Resources() const;

    int boardPosition = -1;
    int movingBoardPosition = -1;
    glm::vec3 direction{1.0f, 0.0f, 0.0f};
    float yDegree = 0.0f;
    int rotateAmount = 0;
    glm::vec3 toMovePoint{0.0f};
    engine::RoutineId hopRoutine{};
};

}  // namespace gallop::board

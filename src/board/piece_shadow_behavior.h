#pragma once

#include <glm/vec3.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::board {

// The piece's fake shadow: a quad that keeps one of two fixed world poses, chosen by the way
// the piece faces, so the baked light seems to come from one side of the board.
class PieceShadowBehavior : public engine::Component {
  public:
    // The shadow quad; its own object when not wired.
    engine::Ref<engine::SceneObject> shadowTrans;

    void UpdateForDirection(glm::vec3 pieceDirection);

  protected:
    void Awake() override;
};

}  // namespace gallop::board

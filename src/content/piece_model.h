#pragma once

#include <string>

#include "core/team_enum.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The horse pieces: a lathe-turned base with an extruded horse head, facing +X (yaw 0),
// glossy in the team's colour. Template "Board/Piece_<Team>" builds
//   Piece_<Team> (root, stands on the board point)
//     model   (the turned part, MODEL_LOCAL_Y above the root; box collider and rigid body)
//     shadow  (a soft blob on the board, does not turn)
class PieceModel {
  public:
    static constexpr float MODEL_LOCAL_Y = 0.02f;
    // The mesh's own size; the model is scaled up to fill a square (0.6 apart on the
    // default board) without touching its neighbours.
    static constexpr float HEIGHT = 0.74f;
    static constexpr float BASE_RADIUS = 0.21f;
    static constexpr float SCALE = 1.3f;

    static std::string TemplatePath(core::TeamEnum team);
    static void Build(engine::SceneObject& root, core::TeamEnum team);
};

}  // namespace gallop::content

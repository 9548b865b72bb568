#pragma once

#include "board/board_geometry.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The visible board: a wooden square whose playing surface is y = 0, centred on the origin,
// with the cross-shaped track, four coloured yards in the corners and four finish ladders
// toward the centre, every square painted at its `board::BoardGeometry` point. The root's renderer
// spans exactly [-R, R] along x and z, so a board that measures its model finds R.
//
// Objects: "BoardModel" (the frame) / "Surface" (inlay, path, yards, centre) and
// "Cells" / "Cell_<position>" (one painted square per board position 0..95).
class BoardModel {
  public:
    static constexpr float DEFAULT_RADIUS = 5.0f;
    // Height of a track square's top: the pieces' feet stand just above it.
    static constexpr float SQUARE_TOP = 0.015f;

    static engine::SceneObject& Build(engine::SceneObject* parent, float radius = DEFAULT_RADIUS);
    // Half the side of a painted square, in multiples of R (neighbours are 0.121 R apart).
    static constexpr float SQUARE_HALF = 0.052f;
};

}  // namespace gallop::content

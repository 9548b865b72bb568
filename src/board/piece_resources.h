#pragma once

#include <optional>

#include "engine/animation/animation_curve.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::board {

// Timings and height curves of a piece's hop, shared by every piece (asset "PieceResources").
// The height curves are authored over seconds and start and end near initPieceModelLocalY.
struct PieceResources {
    static constexpr const char* NAME = "PieceResources";

    float initPieceModelLocalY = 0.02f;
    float MoveStepDuration = 0.2f;
    float ActivateDuration = 0.45f;
    float ReturnHomeDuration = 0.45f;
    engine::AnimationCurve pieceYMoveCurve;
    engine::AnimationCurve pieceYActivateCurve;
    engine::AnimationCurve pieceYReturnHomeCurve;
    // Wobble in degrees per frame about the up axis; absent: no wobble.
    std::optional<engine::AnimationCurve> pieceShakeCurve;

    // Absent fields keep their defaults; a duration that is not positive is an asset error.
    static PieceResources Read(const engine::AssetReader& reader);
};

}  // namespace gallop::board

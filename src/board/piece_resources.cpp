/*
 * Builds a PieceResources from an asset, starting from the struct's defaults and replacing what
 * the asset provides. Durations are validated while reading, so a bad one stops the load with an
 * exception, whereas a missing curve is accepted and left empty.
 */
#include "board/piece_resources.h"

#include <string>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"

namespace gallop::board {
namespace {

float ReadDuration(const engine::AssetReader& reader, std::string_view field, float fallback) {
    const float value = reader.Get<float>(field, fallback);
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(value > 0.0f)) {
        // The message names the full place, such as "x.MoveStepDuration" for a reader at path "x",
        // or the bare field at the root.
        const std::string where =
            reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
        throw engine::AssetError(where + ": expected a positive duration, found " +
                                 std::to_string(value));
    }
    return value;
}

engine::AnimationCurve ReadCurve(const engine::AssetReader& reader, std::string_view field) {
    // PieceBehavior::Hop takes an empty curve as a constant height at initPieceModelLocalY.
    return reader.Has(field) ? engine::AnimationCurve::FromAsset(reader.Child(field))
                             : engine::AnimationCurve();
}

}  // namespace

PieceResources PieceResources::Read(const engine::AssetReader& reader) {
    PieceResources resources;
    resources.initPieceModelLocalY =
        reader.Get<float>("initPieceModelLocalY", resources.initPieceModelLocalY);
    resources.MoveStepDuration =
        ReadDuration(reader, "MoveStepDuration", resources.MoveStepDuration);
    resources.ActivateDuration =
        ReadDuration(reader, "ActivateDuration", resources.ActivateDuration);
    resources.ReturnHomeDuration =
        ReadDuration(reader, "ReturnHomeDuration", resources.ReturnHomeDuration);
    resources.pieceYMoveCurve = ReadCurve(reader, "pieceYMoveCurve");
    resources.pieceYActivateCurve = ReadCurve(reader, "pieceYActivateCurve");
    resources.pieceYReturnHomeCurve = ReadCurve(reader, "pieceYReturnHomeCurve");
    // Left without a value when absent, which Hop treats the same as an empty curve: no wobble.
    if (reader.Has("pieceShakeCurve")) {
        resources.pieceShakeCurve =
            engine::AnimationCurve::FromAsset(reader.Child("pieceShakeCurve"));
    }
    return resources;
}

}  // namespace gallop::board

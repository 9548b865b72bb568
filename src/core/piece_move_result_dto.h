#pragma once

#include "core/piece_enum.h"
#include "core/piece_movement_dto.h"

namespace gallop::core {

// The outcome of an applied move: what is needed to animate it and to undo it.
struct PieceMoveResultDto {
    PieceMovementDto move;
    PieceEnum kickedPiece = PieceEnum::UNKNOWN;
    int kickedToHomePos = 0;  // the kicked piece's yard cell; 0 when nothing was kicked

    bool HasKick() const { return kickedPiece != PieceEnum::UNKNOWN; }

    friend bool operator==(const PieceMoveResultDto&, const PieceMoveResultDto&) = default;
};

}  // namespace gallop::core

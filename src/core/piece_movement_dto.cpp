/*
 * Builds the log text of a move.
 */
#include "core/piece_movement_dto.h"

namespace gallop::core {

std::string PieceMovementDto::ToString() const {
    // The core:: prefix is needed because the member ToString hides the free functions of that
    // name.
    std::string text(core::ToString(piece));
    text += ' ';
    text += core::ToString(movementType);
    text += ' ';
    text += std::to_string(fromPosition);
    text += "->";
    text += std::to_string(toPosition);
    return text;
}

}  // namespace gallop::core

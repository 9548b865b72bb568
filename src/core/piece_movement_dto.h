/*
 * Describes a move as a plain value: a piece, the kind of move and the cells it leaves and enters.
 * The Create functions each fix the kind and pass the rest through the constructor, and the Is
 * functions test that kind. Nothing here checks a move against a board, so positions are stored as
 * given.
 */
#pragma once

#include <string>

#include "core/enum_utils.h"
#include "core/piece_enum.h"
#include "core/piece_movement_enum.h"
#include "core/team_enum.h"

namespace gallop::core {

// One candidate or chosen move. The constructor's argument order is also the order of the
// network call that carries a move.
struct PieceMovementDto {
    // The fields are declared in a different order from the constructor's arguments, where the
    // kind comes second; a braced list follows the constructor.
    PieceEnum piece = PieceEnum::UNKNOWN;
    int fromPosition = -1;
    int toPosition = -1;
    // A default move therefore answers true to IsNormalMove although it has no piece and both
    // positions are -1.
    PieceMovementEnum movementType = PieceMovementEnum::NORMAL_MOVE;

    constexpr PieceMovementDto() = default;
    constexpr PieceMovementDto(PieceEnum piece, PieceMovementEnum movementType, int fromPosition,
                               int toPosition)
        : piece(piece),
          fromPosition(fromPosition),
          toPosition(toPosition),
          movementType(movementType) {}

    // Derived from the piece id and not stored, so it cannot disagree with the piece; UNKNOWN
    // gives the UNKNOWN team.
    constexpr TeamEnum Team() const { return EnumUtils::TeamOfPiece(piece); }

    constexpr bool IsActivateMove() const {
        return movementType == PieceMovementEnum::ACTIVATE_MOVE;
    }
    constexpr bool IsNormalMove() const { return movementType == PieceMovementEnum::NORMAL_MOVE; }
    constexpr bool IsFinishMove() const { return movementType == PieceMovementEnum::FINISH_MOVE; }
    constexpr bool IsIncreaseFinishOrderMove() const {
        return movementType == PieceMovementEnum::INCREASE_FINISH_ORDER;
    }

    // Both positions are plain ints, so the compiler will not notice from and to being swapped.
    static constexpr PieceMovementDto CreateActivateMove(PieceEnum piece, int from, int to) {
        return {piece, PieceMovementEnum::ACTIVATE_MOVE, from, to};
    }
    static constexpr PieceMovementDto CreateNormalMove(PieceEnum piece, int from, int to) {
        return {piece, PieceMovementEnum::NORMAL_MOVE, from, to};
    }
    static constexpr PieceMovementDto CreateFinishMove(PieceEnum piece, int from, int to) {
        return {piece, PieceMovementEnum::FINISH_MOVE, from, to};
    }
    static constexpr PieceMovementDto CreateIncreaseFinishOrderMove(PieceEnum piece, int from,
                                                                    int to) {
        return {piece, PieceMovementEnum::INCREASE_FINISH_ORDER, from, to};
    }
    static constexpr PieceMovementDto CreateReturnHomeMove(PieceEnum piece, int from, int to) {
        return {piece, PieceMovementEnum::RETURN_HOME, from, to};
    }

    // For logs: "R1 NORMAL_MOVE 10->15".
    std::string ToString() const;

    // Compares all four fields, so the same piece and cells with another kind count as a different
    // move.
    friend constexpr bool operator==(const PieceMovementDto&, const PieceMovementDto&) = default;
};

}  // namespace gallop::core

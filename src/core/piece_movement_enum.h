/*
 * Defines the kinds of move, a range check for raw numbers and the names used in logs. A number
 * from outside should pass IsValidMovementType before it is cast to the enum.
 */
#pragma once

#include <string_view>

namespace gallop::core {

// The kind of a move; the values travel over the network with the move.
enum class PieceMovementEnum : int {
    ACTIVATE_MOVE = 0,
    NORMAL_MOVE = 1,
    FINISH_MOVE = 2,
    INCREASE_FINISH_ORDER = 3,
    RETURN_HOME = 4,
};

constexpr int ToInt(PieceMovementEnum type) {
    return static_cast<int>(type);
}

// Tests only the two ends, so the values must stay without gaps, and a kind added after
// RETURN_HOME needs a new upper bound here.
constexpr bool IsValidMovementType(int type) {
    return type >= ToInt(PieceMovementEnum::ACTIVATE_MOVE) &&
           type <= ToInt(PieceMovementEnum::RETURN_HOME);
}

constexpr std::string_view ToString(PieceMovementEnum type) {
    switch (type) {
        case PieceMovementEnum::ACTIVATE_MOVE:
            return "ACTIVATE_MOVE";
        case PieceMovementEnum::NORMAL_MOVE:
            return "NORMAL_MOVE";
        case PieceMovementEnum::FINISH_MOVE:
            return "FINISH_MOVE";
        case PieceMovementEnum::INCREASE_FINISH_ORDER:
            return "INCREASE_FINISH_ORDER";
        case PieceMovementEnum::RETURN_HOME:
            return "RETURN_HOME";
    }
    // Reached only by a value cast from a number that matches no kind.
    return "UNKNOWN";
}

}  // namespace gallop::core

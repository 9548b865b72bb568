/*
 * Defines the piece ids and their conversions to numbers and names. The ids run in blocks of four
 * per team, and EnumUtils::TeamOfPiece derives the team from that by arithmetic: B3 is 7, and (7 -
 * 1) / 4 + 1 = 2, which is BLUE. Renumbering or reordering them would break it.
 */
#pragma once

#include <string_view>

namespace gallop::core {

// Piece ids as they stand in the position array; 0 is an empty cell.
enum class PieceEnum : int {
    UNKNOWN = 0,
    R1 = 1,
    R2 = 2,
    R3 = 3,
    R4 = 4,
    B1 = 5,
    B2 = 6,
    B3 = 7,
    B4 = 8,
    Y1 = 9,
    Y2 = 10,
    Y3 = 11,
    Y4 = 12,
    G1 = 13,
    G2 = 14,
    G3 = 15,
    G4 = 16,
};

constexpr int ToInt(PieceEnum piece) {
    return static_cast<int>(piece);
}

constexpr bool IsValidPiece(int piece) {
    return piece >= 1 && piece <= 16;
}

constexpr std::string_view ToString(PieceEnum piece) {
    // Indexed by id, so the order must match the enum; ids outside 1..16 get the first name.
    constexpr std::string_view names[] = {"UNKNOWN", "R1", "R2", "R3", "R4", "B1", "B2", "B3", "B4",
                                          "Y1",      "Y2", "Y3", "Y4", "G1", "G2", "G3", "G4"};
    const int value = ToInt(piece);
    return IsValidPiece(value) ? names[value] : names[0];
}

}  // namespace gallop::core

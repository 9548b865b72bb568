#pragma once

#include <array>
#include <vector>

#include "core/piece_enum.h"
#include "core/team_enum.h"

namespace gallop::core {

class EnumUtils {
  public:
    using TeamPieceArray = std::array<PieceEnum, 4>;

    static constexpr TeamPieceArray RED_PIECES = {PieceEnum::R1, PieceEnum::R2, PieceEnum::R3,
                                                  PieceEnum::R4};
    static constexpr TeamPieceArray BLUE_PIECES = {PieceEnum::B1, PieceEnum::B2, PieceEnum::B3,
                                                   PieceEnum::B4};
    static constexpr TeamPieceArray YELLOW_PIECES = {PieceEnum::Y1, PieceEnum::Y2, PieceEnum::Y3,
                                                     PieceEnum::Y4};
    static constexpr TeamPieceArray GREEN_PIECES = {PieceEnum::G1, PieceEnum::G2, PieceEnum::G3,
                                                    PieceEnum::G4};

    // RED for 1..4, BLUE 5..8, YELLOW 9..12, GREEN 13..16, UNKNOWN for anything else.
    static constexpr TeamEnum TeamOfPiece(int piece) {
        return IsValidPiece(piece) ? static_cast<TeamEnum>((piece - 1) / 4 + 1) : TeamEnum::UNKNOWN;
    }
    static constexpr TeamEnum TeamOfPiece(PieceEnum piece) { return TeamOfPiece(ToInt(piece)); }

    // Any value other than red, blue and yellow gives the green pieces.
    static const TeamPieceArray& TeamPieces(TeamEnum team);

    // The three other teams in team order; a one-element array holding UNKNOWN for a value
    // that is not a playing team.
    static std::vector<TeamEnum> OtherTeams(TeamEnum team);

    static constexpr TeamEnum TeamEnumFromOrder(int order) {
        return static_cast<TeamEnum>(order + 1);
    }
    static constexpr int IndexOfTeam(TeamEnum team) { return ToInt(team) - 1; }
};

}  // namespace gallop::core

/*
 * Maps a team to its pieces and to its opponents. TeamPieces hands out references to the class's
 * constant arrays, so they stay valid for the whole run, while OtherTeams builds a new vector on
 * each call.
 */
#include "core/enum_utils.h"

namespace gallop::core {

const EnumUtils::TeamPieceArray& EnumUtils::TeamPieces(TeamEnum team) {
    switch (team) {
        case TeamEnum::RED:
            return RED_PIECES;
        case TeamEnum::BLUE:
            return BLUE_PIECES;
        case TeamEnum::YELLOW:
            return YELLOW_PIECES;
        default:
            return GREEN_PIECES;
    }
}

std::vector<TeamEnum> EnumUtils::OtherTeams(TeamEnum team) {
    if (!IsPlayingTeam(team)) {
        return {TeamEnum::UNKNOWN};
    }
    std::vector<TeamEnum> others;
    others.reserve(3);
    // Relies on the four teams having consecutive values from RED to GREEN; BLUE gives RED,
    // YELLOW, GREEN.
    for (int value = ToInt(TeamEnum::RED); value <= ToInt(TeamEnum::GREEN); ++value) {
        if (value != ToInt(team)) {
            others.push_back(static_cast<TeamEnum>(value));
        }
    }
    return others;
}

}  // namespace gallop::core

#pragma once

#include <array>
#include <vector>

#include "core/team_enum.h"
#include "sim/match_setup.h"

namespace gallop::sim {

// The outcome of one simulated match.
struct MatchResult {
    bool finished = false;  // a team won before the throw cap
    int winnerSeat = -1;    // -1 when the cap was hit
    int rounds = 0;
    int throws = 0;
    std::vector<core::TeamEnum> ranking;              // best first, as the board ranks it
    std::array<int, MatchSetup::SEAT_COUNT> place{};  // 1 = first; 0 for an empty seat
    std::array<int, MatchSetup::SEAT_COUNT> kicksMade{};
    std::array<int, MatchSetup::SEAT_COUNT> kicksSuffered{};
};

}  // namespace gallop::sim

#pragma once

#include <string_view>

namespace gallop::core {

// Values are stored in the position array, sent over the network and saved: never renumber.
enum class TeamEnum : int {
    UNKNOWN = 0,
    RED = 1,
    BLUE = 2,
    YELLOW = 3,
    GREEN = 4,
};

constexpr std::string_view ToString(TeamEnum team) {
    switch (team) {
        case TeamEnum::RED:
            return "RED";
        case TeamEnum::BLUE:
            return "BLUE";
        case TeamEnum::YELLOW:
            return "YELLOW";
        case TeamEnum::GREEN:
            return "GREEN";
        case TeamEnum::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

constexpr int ToInt(TeamEnum team) {
    return static_cast<int>(team);
}

// True for the four playing teams, false for UNKNOWN and any other number.
constexpr bool IsPlayingTeam(TeamEnum team) {
    return ToInt(team) >= ToInt(TeamEnum::RED) && ToInt(team) <= ToInt(TeamEnum::GREEN);
}

}  // namespace gallop::core

#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gallop::net {

// What the referee tells every player of a room when its match starts ("matchStart"): the
// commitment to the dice seed, who holds which seat, and this player's own rejoin token.
struct MatchStart {
    struct Seat {
        int seat = 0;
        int actor = 0;
        friend bool operator==(const Seat&, const Seat&) = default;
    };

    // Lowercase hex of SHA-256(seed): the seed revealed at the end must hash to it.
    std::string commitment;
    // Ascending seats; seat i plays team i + 1.
    std::vector<Seat> seats;
    int firstSeat = 0;
    // How long a dropped player's seat waits for it.
    int graceSeconds = 0;
    std::string rejoinToken;

    // The actor holding the seat, 0 for none.
    int ActorOf(int seat) const;
    // The seat the actor holds, -1 for none.
    int SeatOf(int actor) const;

    // Reads the message's fields; a message with any field missing, of the wrong type or out of
    // range gives none, with what was wrong in problem.
    static std::optional<MatchStart> FromJson(const nlohmann::json& message, std::string& problem);
};

}  // namespace gallop::net

/*
 * Turns a "matchStart" message into a checked MatchStart and answers which actor holds which seat.
 * FromJson reads one field at a time and stops at the first that fails, so a caller gets a
 * complete start or none. The seat lookups are linear searches over the same list that FromJson
 * fills.
 */
#include "net/match_start.h"

#include <algorithm>
#include <limits>

#include "net/match_fields.h"

namespace gallop::net {

int MatchStart::ActorOf(int seat) const {
    const auto found =
        std::find_if(seats.begin(), seats.end(), [seat](const Seat& s) { return s.seat == seat; });
    return found != seats.end() ? found->actor : 0;
}

int MatchStart::SeatOf(int actor) const {
    const auto found = std::find_if(seats.begin(), seats.end(),
                                    [actor](const Seat& s) { return s.actor == actor; });
    return found != seats.end() ? found->seat : -1;
}

std::optional<MatchStart> MatchStart::FromJson(const nlohmann::json& message,
                                               std::string& problem) {
    MatchStart start;
    auto commitment = MatchFields::Hex256(message, "commitment", problem);
    if (!commitment) {
        return std::nullopt;
    }
    start.commitment = std::move(*commitment);
    auto seats = MatchFields::Seats(message, problem);
    if (!seats) {
        return std::nullopt;
    }
    start.seats = std::move(*seats);
    const auto firstSeat = MatchFields::Int(message, "firstSeat", 0, 3, problem);
    if (!firstSeat) {
        return std::nullopt;
    }
    // Needs start.seats filled first, since ActorOf searches them. A number within 0 to 3 can
    // still name a seat nobody holds: with seats 0 and 2 listed, a firstSeat of 1 gives actor 0
    // and the message is refused.
    if (start.ActorOf(*firstSeat) == 0) {
        problem = "'firstSeat' is not one of the seats";
        return std::nullopt;
    }
    start.firstSeat = *firstSeat;
    const auto grace =
        MatchFields::Int(message, "graceSeconds", 0, std::numeric_limits<int>::max(), problem);
    if (!grace) {
        return std::nullopt;
    }
    start.graceSeconds = *grace;
    auto token = MatchFields::Text(message, "rejoinToken", MatchFields::MAX_TOKEN_LENGTH, problem);
    if (!token) {
        return std::nullopt;
    }
    start.rejoinToken = std::move(*token);
    return start;
}

}  // namespace gallop::net

/*
 * Reads a matchEnd message field by field, giving up at the first bad one and leaving its
 * description in problem.
 */
#include "net/match_end.h"

#include <limits>

#include "net/match_fields.h"

namespace gallop::net {

std::optional<MatchEnd> MatchEnd::FromJson(const nlohmann::json& message, std::string& problem) {
    MatchEnd end;
    auto seed = MatchFields::Hex256(message, "seed", problem);
    if (!seed) {
        return std::nullopt;
    }
    end.seed = std::move(*seed);
    const auto throws =
        MatchFields::Int(message, "throws", 0, std::numeric_limits<int>::max(), problem);
    if (!throws) {
        return std::nullopt;
    }
    end.throws = *throws;
    // Any text of 1 to 32 bytes passes, so callers may meet a reason other than the two constants.
    auto reason = MatchFields::Text(message, "reason", 32, problem);
    if (!reason) {
        return std::nullopt;
    }
    end.reason = std::move(*reason);
    return end;
}

}  // namespace gallop::net

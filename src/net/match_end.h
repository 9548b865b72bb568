#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gallop::net {

// The end of a refereed match ("matchEnd"): the dice seed revealed, how many throws the
// referee drew, and why it ended.
struct MatchEnd {
    static constexpr const char* REASON_FINISHED = "finished";
    static constexpr const char* REASON_CLOSED = "closed";

    // Lowercase hex of the 32 seed bytes.
    std::string seed;
    int throws = 0;
    std::string reason;

    // As MatchStart::FromJson.
    static std::optional<MatchEnd> FromJson(const nlohmann::json& message, std::string& problem);
};

}  // namespace gallop::net

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dice_data.h"
#include "net/match_start.h"

namespace gallop::net {

// Strict readers of the fields of the referee's messages: each gives none when the field is
// missing, of another type or out of range, and says so in problem. The client drops such a
// message whole rather than act on half of it.
class MatchFields {
  public:
    static constexpr std::size_t HEX_256_LENGTH = 64;
    static constexpr std::size_t MAX_TOKEN_LENGTH = 128;
    static constexpr std::size_t SEAT_COUNT = 4;

    static std::optional<int> Int(const nlohmann::json& message, std::string_view key, int min,
                                  int max, std::string& problem);
    static std::optional<double> Number(const nlohmann::json& message, std::string_view key,
                                        double min, double max, std::string& problem);
    static std::optional<std::string> Text(const nlohmann::json& message, std::string_view key,
                                           std::size_t maxLength, std::string& problem);
    // 64 lowercase hex digits (a seed or a hash).
    static std::optional<std::string> Hex256(const nlohmann::json& message, std::string_view key,
                                             std::string& problem);
    // [seat, actor] pairs as objects {seat, actor}: seats 0-3 and actors above 0, each once.
    static std::optional<std::vector<MatchStart::Seat>> Seats(const nlohmann::json& message,
                                                              std::string& problem);
    // Two dice 1-6 as [d1, d2].
    static std::optional<core::DiceData> Dice(const nlohmann::json& value, std::string& problem);
    // An array of throws [[d1, d2], ...], at most maxCount of them.
    static std::optional<std::vector<core::DiceData>> Throws(const nlohmann::json& message,
                                                             std::string_view key,
                                                             std::size_t maxCount,
                                                             std::string& problem);
};

}  // namespace gallop::net

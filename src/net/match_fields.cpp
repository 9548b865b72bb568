/*
 * Reads and checks single fields of JSON messages. The readers that take a key find the value
 * through Field, then test type and range before converting, because the JSON library throws on a
 * mismatched type. Hex256 builds on Text, Seats on Int, and Throws on Dice, adding context to the
 * inner problem where it helps. On success problem is left untouched, so callers should judge by
 * the returned optional.
 */
#include "net/match_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gallop::net {

using nlohmann::json;

namespace {

// The pointer returned leads into message itself, so it holds as long as message lives unchanged.
// Null means problem has been set.
const json* Field(const json& message, std::string_view key, std::string& problem) {
    if (!message.is_object()) {
        problem = "the message is not an object";
        return nullptr;
    }
    const auto found = message.find(key);
    if (found == message.end()) {
        problem = fmt::format("no field '{}'", key);
        return nullptr;
    }
    return &*found;
}

}  // namespace

std::optional<int> MatchFields::Int(const json& message, std::string_view key, int min, int max,
                                    std::string& problem) {
    const json* value = Field(message, key, problem);
    if (value == nullptr) {
        return std::nullopt;
    }
    // A value written as 3.0 is stored as a float and refused here.
    if (!value->is_number_integer()) {
        problem = fmt::format("'{}' is not an integer", key);
        return std::nullopt;
    }
    // The range is tested at 64 bits before narrowing: 4294967297 is refused instead of turning
    // into 1.
    const auto wide = value->get<std::int64_t>();
    if (wide < min || wide > max) {
        problem = fmt::format("'{}' is {}, outside {}..{}", key, wide, min, max);
        return std::nullopt;
    }
    return static_cast<int>(wide);
}

std::optional<double> MatchFields::Number(const json& message, std::string_view key, double min,
                                          double max, std::string& problem) {
    const json* value = Field(message, key, problem);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Integers pass too and are converted to double.
    if (!value->is_number()) {
        problem = fmt::format("'{}' is not a number", key);
        return std::nullopt;
    }
    const double number = value->get<double>();
    // NaN compares false with both bounds, so it needs the separate finite test.
    if (!std::isfinite(number) || number < min || number > max) {
        problem = fmt::format("'{}' is {}, outside {}..{}", key, number, min, max);
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> MatchFields::Text(const json& message, std::string_view key,
                                             std::size_t maxLength, std::string& problem) {
    const json* value = Field(message, key, problem);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        problem = fmt::format("'{}' is not a text", key);
        return std::nullopt;
    }
    auto text = value->get<std::string>();
    // size() counts bytes, so one accented letter in UTF-8 takes two of the allowed length.
    if (text.empty() || text.size() > maxLength) {
        problem = fmt::format("'{}' has {} characters, not 1..{}", key, text.size(), maxLength);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> MatchFields::Hex256(const json& message, std::string_view key,
                                               std::string& problem) {
    // Text already refuses an empty or overlong value; a shorter one is caught by the length test
    // below.
    auto text = Text(message, key, HEX_256_LENGTH, problem);
    if (!text) {
        return std::nullopt;
    }
    // Capitals are refused here although FairDice::ParseHex takes them, so a hash from a message
    // has a single spelling.
    const bool hex = std::all_of(text->begin(), text->end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (text->size() != HEX_256_LENGTH || !hex) {
        problem = fmt::format("'{}' is not {} lowercase hex digits", key, HEX_256_LENGTH);
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<MatchStart::Seat>> MatchFields::Seats(const json& message,
                                                                std::string& problem) {
    const json* value = Field(message, "seats", problem);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array() || value->empty() || value->size() > SEAT_COUNT) {
        problem = fmt::format("'seats' is not an array of 1..{} entries", SEAT_COUNT);
        return std::nullopt;
    }
    std::vector<MatchStart::Seat> seats;
    for (const json& entry : *value) {
        const auto seat = Int(entry, "seat", 0, static_cast<int>(SEAT_COUNT) - 1, problem);
        // The actor is read after a good seat alone, so problem still describes the seat when that
        // was the bad part.
        const auto actor =
            seat ? Int(entry, "actor", 1, std::numeric_limits<int>::max(), problem) : std::nullopt;
        if (!seat || !actor) {
            problem = "a seat entry: " + problem;
            return std::nullopt;
        }
        // Both numbers must be new: after seat 0 with actor 5, seat 1 with actor 5 is refused. The
        // scan covers at most three earlier entries.
        const bool taken = std::any_of(seats.begin(), seats.end(), [&](const MatchStart::Seat& s) {
            return s.seat == *seat || s.actor == *actor;
        });
        if (taken) {
            problem = fmt::format("seat {} or actor {} is named twice", *seat, *actor);
            return std::nullopt;
        }
        seats.push_back({*seat, *actor});
    }
    // Callers get seat order whatever the message's order was. Gaps remain, so a position in the
    // list is not a seat number: seats 2 and 0 come back as 0 and 2.
    std::sort(seats.begin(), seats.end(),
              [](const MatchStart::Seat& a, const MatchStart::Seat& b) { return a.seat < b.seat; });
    return seats;
}

std::optional<core::DiceData> MatchFields::Dice(const json& value, std::string& problem) {
    // The order of the tests matters: indexing a value that is no array throws, and indexing past
    // its end is undefined. [3,6] passes; [3] and [3,6.0] do not.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        problem = "a throw is not two integers";
        return std::nullopt;
    }
    const auto first = value[0].get<std::int64_t>();
    const auto second = value[1].get<std::int64_t>();
    if (first < 1 || first > 6 || second < 1 || second > 6) {
        problem = fmt::format("a throw [{},{}] is not two dice 1..6", first, second);
        return std::nullopt;
    }
    return core::DiceData(static_cast<int>(first), static_cast<int>(second));
}

std::optional<std::vector<core::DiceData>> MatchFields::Throws(const json& message,
                                                               std::string_view key,
                                                               std::size_t maxCount,
                                                               std::string& problem) {
    const json* value = Field(message, key, problem);
    if (value == nullptr) {
        return std::nullopt;
    }
    // An empty array is accepted, unlike in Seats. Testing the count first also bounds the reserve
    // below.
    if (!value->is_array() || value->size() > maxCount) {
        problem = fmt::format("'{}' is not an array of at most {} throws", key, maxCount);
        return std::nullopt;
    }
    std::vector<core::DiceData> throws;
    throws.reserve(value->size());
    for (const json& entry : *value) {
        const auto dice = Dice(entry, problem);
        if (!dice) {
            // The entries before this one were all stored, so the size is the failing entry's
            // index: a bad third throw is reported as #2.
            problem = fmt::format("'{}' #{}: {}", key, throws.size(), problem);
            return std::nullopt;
        }
        throws.push_back(*dice);
    }
    return throws;
}

}  // namespace gallop::net

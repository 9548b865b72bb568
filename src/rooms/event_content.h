#pragma once

#include <cstddef>
#include <limits>

#include <nlohmann/json.hpp>

namespace gallop::rooms {

// Reads the values of an event's content the way every room handler does: the content is
// an array of values in a fixed order.
//
// An integer reads as its value where the content holds one of int's range, and as 0 where
// the content has no value at that place (a shorter array, or no array at all), the default
// a sender that leaves trailing values out relies on. Anything else at that place (text, a
// fraction, a boolean, null, an array or object, an integer past the 32-bit range on either
// side) is no value of the vocabulary and reads as UNREADABLE: it is neither wrapped nor cut
// into range, and no default stands in for it, so it cannot pass for seat 0 or item 0.
// UNREADABLE lies outside every range the vocabulary uses (seats, chat types and item
// indices are never negative), so a handler's range check refuses it with no extra test.
// A boolean reads true only where the content holds true.
class EventContent {
  public:
    static constexpr int UNREADABLE = std::numeric_limits<int>::min();

    static bool IsArray(const nlohmann::json& content) { return content.is_array(); }
    static int IntAt(const nlohmann::json& content, std::size_t index);
    static bool BoolAt(const nlohmann::json& content, std::size_t index);
};

}  // namespace gallop::rooms

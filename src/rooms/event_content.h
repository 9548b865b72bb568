#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace gallop::rooms {

// Reads the values of an event's content the way every room handler does: the content is
// an array; a missing or mistyped integer reads as 0, a boolean as false.
class EventContent {
public:
    static bool IsArray(const nlohmann::json& content) { return content.is_array(); }
    static int IntAt(const nlohmann::json& content, std::size_t index);
    static bool BoolAt(const nlohmann::json& content, std::size_t index);
};

}  // namespace gallop::rooms

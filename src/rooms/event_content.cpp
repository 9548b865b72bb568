#include "rooms/event_content.h"

#include <limits>

namespace gallop::rooms {

int EventContent::IntAt(const nlohmann::json& content, std::size_t index) {
    if (!content.is_array() || index >= content.size() || !content[index].is_number_integer()) {
        return 0;
    }
    const auto value = content[index].get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

bool EventContent::BoolAt(const nlohmann::json& content, std::size_t index) {
    return content.is_array() && index < content.size() && content[index].is_boolean() &&
           content[index].get<bool>();
}

}  // namespace gallop::rooms

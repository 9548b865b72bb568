#include "rooms/event_content.h"

#include <cstdint>
#include <limits>

namespace gallop::rooms {

int EventContent::IntAt(const nlohmann::json& content, std::size_t index) {
    if (!content.is_array() || index >= content.size()) {
        return 0;
    }
    const nlohmann::json& value = content[index];
    // Unsigned and signed values are compared as what they were read as, so that nothing
    // past the range wraps into it.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(number)
                   : UNREADABLE;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() &&
                       number <= std::numeric_limits<int>::max()
                   ? static_cast<int>(number)
                   : UNREADABLE;
    }
    return UNREADABLE;
}

bool EventContent::BoolAt(const nlohmann::json& content, std::size_t index) {
    return content.is_array() && index < content.size() && content[index].is_boolean() &&
           content[index].get<bool>();
}

}  // namespace gallop::rooms

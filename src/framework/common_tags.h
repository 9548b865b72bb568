#pragma once

#include <string_view>

namespace gallop::framework {

// Scene tags the framework looks objects up by.
struct CommonTags {
    static constexpr std::string_view MainCamera = "MainCamera";
    // Popups created at run time are placed under the object with this tag.
    static constexpr std::string_view MainCanvas = "MainCanvas";
};

}  // namespace gallop::framework

#pragma once

#include <string_view>

namespace gallop::framework {

struct DirectoryConstants {
    // Resource path of the template of the app-wide common component.
    static constexpr std::string_view AppCommonBehaviorResDir = "AppCommonBehavior";
};

}  // namespace gallop::framework

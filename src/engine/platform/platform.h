#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/runtime_platform.h"

namespace gallop::engine::inline platform {

// Static facade over the current app's platform information.
class Platform {
  public:
    static RuntimePlatform Current();
    static void SetOverride(std::optional<RuntimePlatform> platform);
    static bool IsMobile();
    static bool IsEditor();
    static const std::string& Version();
    static const std::string& ProductName();
    static bool IsDevelopmentBuild();
    static bool IsPlaying();
    // http(s) only; false (and logged) otherwise.
    static bool OpenUrl(std::string_view url);
};

}  // namespace gallop::engine::platform

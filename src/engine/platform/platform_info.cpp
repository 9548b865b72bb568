/*
 * Picks the platform from compiler macros at build time, lets a runtime override win, and derives
 * the mobile and editor answers from that result, so one override changes them together.
 */
#include "engine/platform/platform_info.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace gallop::engine::inline platform {

PlatformInfo::PlatformInfo(std::string productName, std::string version, bool developmentBuild)
    : productName(std::move(productName)),
      version(std::move(version)),
      developmentBuild(developmentBuild) {}

// Yields no editor kind, so IsEditor can be true only under an override. A target that matches
// none of the tested macros counts as Linux.
RuntimePlatform PlatformInfo::Compiled() {
#if defined(__ANDROID__)
    return RuntimePlatform::ANDROID;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IOS;
#else
    return RuntimePlatform::MACOS_PLAYER;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::WINDOWS_PLAYER;
#else
    return RuntimePlatform::LINUX_PLAYER;
#endif
}

RuntimePlatform PlatformInfo::Current() const {
    return overridden.value_or(Compiled());
}

bool PlatformInfo::IsMobile() const {
    const RuntimePlatform platform = Current();
    return platform == RuntimePlatform::ANDROID || platform == RuntimePlatform::IOS;
}

bool PlatformInfo::IsEditor() const {
    const RuntimePlatform platform = Current();
    return platform == RuntimePlatform::MACOS_EDITOR ||
           platform == RuntimePlatform::WINDOWS_EDITOR || platform == RuntimePlatform::LINUX_EDITOR;
}

}  // namespace gallop::engine::platform

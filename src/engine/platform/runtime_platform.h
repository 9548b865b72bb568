#pragma once

namespace gallop::engine::inline platform {

// Where the app runs. Editor kinds stand for development hosts that run the game from
// source with tooling around it.
enum class RuntimePlatform {
    ANDROID,
    IOS,
    MACOS_PLAYER,
    WINDOWS_PLAYER,
    LINUX_PLAYER,
    MACOS_EDITOR,
    WINDOWS_EDITOR,
    LINUX_EDITOR,
};

constexpr const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::ANDROID:
            return "Android";
        case RuntimePlatform::IOS:
            return "iOS";
        case RuntimePlatform::MACOS_PLAYER:
            return "macOS";
        case RuntimePlatform::WINDOWS_PLAYER:
            return "Windows";
        case RuntimePlatform::LINUX_PLAYER:
            return "Linux";
        case RuntimePlatform::MACOS_EDITOR:
            return "macOS editor";
        case RuntimePlatform::WINDOWS_EDITOR:
            return "Windows editor";
        case RuntimePlatform::LINUX_EDITOR:
            return "Linux editor";
    }
    return "?";
}

}  // namespace gallop::engine::platform

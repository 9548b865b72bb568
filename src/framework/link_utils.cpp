/*
 * Builds store addresses for the current platform and hands them to the operating system. The URL
 * builders return an empty string where there is no store, and the matching open methods treat
 * that as nothing to do. Identifiers are appended as given, without escaping, so callers pass them
 * ready for a URL.
 */
#include "framework/link_utils.h"

#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "framework/app_common_data.h"

namespace gallop::framework {

using engine::Platform;
using engine::RuntimePlatform;

bool LinkUtils::OnAppleStorePlatform() {
    const RuntimePlatform platform = Platform::Current();
    return platform == RuntimePlatform::IOS || platform == RuntimePlatform::MACOS_PLAYER ||
           platform == RuntimePlatform::MACOS_EDITOR;
}

std::string LinkUtils::AppURL(std::string_view androidAppId, std::string_view iOSAppId) {
    if (Platform::Current() == RuntimePlatform::ANDROID) {
        return std::string(GOOGLE_PLAY_APP) + std::string(androidAppId);
    }
    if (OnAppleStorePlatform()) {
        return std::string(APP_STORE_APP) + std::string(iOSAppId);
    }
    return {};
}

std::string LinkUtils::DeveloperURL(std::string_view androidDeveloperId,
                                    std::string_view iOSDeveloperId,
                                    std::string_view iOSDeveloperName) {
    if (Platform::Current() == RuntimePlatform::ANDROID) {
        return std::string(GOOGLE_PLAY_DEVELOPER) + std::string(androidDeveloperId);
    }
    if (OnAppleStorePlatform()) {
        // APP_STORE_APP already ends in "id" but the developer base does not, so it is added here:
        // name "acme" and id "42" end the address in "acme/id42".
        return std::string(APP_STORE_DEVELOPER) + std::string(iOSDeveloperName) + "/id" +
               std::string(iOSDeveloperId);
    }
    return {};
}

void LinkUtils::OpenURL(std::string_view url) {
    Platform::OpenUrl(url);
}

void LinkUtils::OpenAppURL(std::string_view androidAppId, std::string_view iOSAppId) {
    if (const std::string url = AppURL(androidAppId, iOSAppId); !url.empty()) {
        OpenURL(url);
    }
}

void LinkUtils::OpenDeveloperURL(std::string_view androidDeveloperId,
                                 std::string_view iOSDeveloperId) {
    const auto settings = engine::Resources::Load<AppCommonData>(AppCommonData::ASSET_NAME);
    // Without the settings asset the name is empty and the address is still built; only the App
    // Store branch uses it.
    const std::string name = settings ? settings->DeveloperNameIOS : std::string();
    if (const std::string url = DeveloperURL(androidDeveloperId, iOSDeveloperId, name);
        !url.empty()) {
        OpenURL(url);
    }
}

}  // namespace gallop::framework

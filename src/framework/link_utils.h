#pragma once

#include <string>
#include <string_view>

namespace gallop::framework {

// External links: any http(s) address, and the store pages of this app and of its maker on
// the platform the app runs on.
class LinkUtils {
  public:
    static constexpr std::string_view GOOGLE_PLAY_APP =
        "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view GOOGLE_PLAY_DEVELOPER =
        "https://play.google.com/store/apps/developer?id=";
    static constexpr std::string_view APP_STORE_APP = "https://apps.apple.com/us/app/id";
    static constexpr std::string_view APP_STORE_DEVELOPER = "https://apps.apple.com/us/developer/";

    // Asks the operating system to open the address (http and https only).
    static void OpenURL(std::string_view url);
    // The app's store page: Google Play on Android; the App Store on iPhone and on macOS (player
    // or editor); nothing elsewhere.
    static void OpenAppURL(std::string_view androidAppId, std::string_view iOSAppId);
    // The maker's page on the same stores. The App Store address also carries the maker's name
    // segment, a setting of the "AppCommonData" asset.
    static void OpenDeveloperURL(std::string_view androidDeveloperId,
                                 std::string_view iOSDeveloperId);

    // The addresses the two store links open on the current platform; empty where they open
    // nothing.
    static std::string AppURL(std::string_view androidAppId, std::string_view iOSAppId);
    static std::string DeveloperURL(std::string_view androidDeveloperId,
                                    std::string_view iOSDeveloperId,
                                    std::string_view iOSDeveloperName);

  private:
    static bool OnAppleStorePlatform();
};

}  // namespace gallop::framework

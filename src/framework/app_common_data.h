#pragma once

#include <string>

#include "framework/target_framerate_enum.h"

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::framework {

// The app-wide settings asset "AppCommonData", plus the run-time launch state the common
// service keeps in its copy of it.
struct AppCommonData {
    static constexpr const char* ASSET_NAME = "AppCommonData";

    TargetFramerateEnum targetFramerate = TargetFramerateEnum::FPS_60;
    int appLaunchCount = 0;  // set at start-up
    bool freshStart = true;  // true from launch until the first return from a match
    std::string AppIdAndroid;
    std::string AppIdIOS;
    std::string DeveloperIdAndroid;
    std::string DeveloperIdIOS;
    // The developer's name segment of the App Store developer page address.
    std::string DeveloperNameIOS;

    static AppCommonData Read(const engine::AssetReader& reader);
};

}  // namespace gallop::framework

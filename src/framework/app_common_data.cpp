/*
 * Builds the settings from an asset reader, leaving the launch count and fresh-start flag at their
 * defaults for AppCommonBehavior to set.
 */
#include "framework/app_common_data.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"

namespace gallop::framework {

AppCommonData AppCommonData::Read(const engine::AssetReader& reader) {
    AppCommonData data;
    // A missing entry falls back to the struct's default, FPS_60.
    const int framerate =
        reader.Get<int>("targetFramerate", static_cast<int>(data.targetFramerate));
    // Checked before the cast, because a cast accepts numbers that match no enumerator: 2 passes,
    // while 3 would reach SetAppFramerate and match no case.
    if (framerate < 0 || framerate > static_cast<int>(TargetFramerateEnum::FPS_60)) {
        throw engine::AssetError(reader.Path() + ".targetFramerate: " + std::to_string(framerate) +
                                 " is not 0 (not fixed), 1 (30 fps) or 2 (60 fps)");
    }
    data.targetFramerate = static_cast<TargetFramerateEnum>(framerate);
    data.AppIdAndroid = reader.Get<std::string>("AppIdAndroid");
    data.AppIdIOS = reader.Get<std::string>("AppIdIOS");
    data.DeveloperIdAndroid = reader.Get<std::string>("DeveloperIdAndroid");
    data.DeveloperIdIOS = reader.Get<std::string>("DeveloperIdIOS");
    data.DeveloperNameIOS = reader.Get<std::string>("DeveloperNameIOS");
    return data;
}

}  // namespace gallop::framework

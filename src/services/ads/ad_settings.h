#pragma once

#include <string>
#include <vector>

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::services::ads {

// The ads settings asset "AdSettings": the master switch, the ad unit ids of each scene and
// format per platform, the devices that get test ads, how long the ad layer waits for the
// network, and how the house network serves.
struct AdSettings {
    static constexpr const char* ASSET_NAME = "AdSettings";

    bool AdEnabled = true;

    std::string AndroidBannerAdUnitIdMenu = "gallop-android-banner-menu";
    std::string IosBannerAdUnitIdMenu = "gallop-ios-banner-menu";
    std::string AndroidBannerAdUnitIdGame = "gallop-android-banner-game";
    std::string IosBannerAdUnitIdGame = "gallop-ios-banner-game";
    std::string AndroidInterstitialAdUnitIdMenu = "gallop-android-interstitial-menu";
    std::string IosInterstitialAdUnitIdMenu = "gallop-ios-interstitial-menu";
    std::string AndroidInterstitialAdUnitIdGame = "gallop-android-interstitial-game";
    std::string IosInterstitialAdUnitIdGame = "gallop-ios-interstitial-game";
    std::string AndroidRewardAdUnitId = "gallop-android-rewarded";
    std::string IosRewardAdUnitId = "gallop-ios-rewarded";

    // Android ids are 32 upper-case hexadecimal characters, iOS ids 32 lower-case ones (the
    // three iOS devices share one).
    std::string AdTestDeviceIdSamsungJ7 = "5D0C8B1E7A2F4936B8E1C0D47F3A9E62";
    std::string AdTestDeviceIdSamsungA32 = "A81F3C6D92E04B7F8D15C2A6E9B03F47";
    std::string AdTestDeviceIdIphone6S = "3f9a1c7e5b2d48e6a0c4f81b9d7e2a53";
    std::string AdTestDeviceIdIphone12Mini = "3f9a1c7e5b2d48e6a0c4f81b9d7e2a53";
    std::string AdTestDeviceIdIpad = "3f9a1c7e5b2d48e6a0c4f81b9d7e2a53";

    // Real seconds the ad units wait for the network before they give up: for a load to be
    // answered, for a shown ad to open, and for an open ad to close.
    double AdLoadTimeoutSeconds = 8.0;
    double AdOpenTimeoutSeconds = 5.0;
    double AdShowTimeoutSeconds = 60.0;

    // The house network: the share of requests it fills (0..1), the range of its answer
    // delays in real seconds, how long its full-screen cards keep the close button back, how
    // long a rewarded card must be watched, and whether it serves a desktop build's
    // "unexpected_platform" unit id.
    double HouseFillRate = 0.9;
    double HouseLoadDelayMinSeconds = 0.2;
    double HouseLoadDelayMaxSeconds = 0.8;
    double HouseCloseButtonDelaySeconds = 2.0;
    double HouseRewardSeconds = 5.0;
    bool HouseServesDesktop = true;

    // The five test devices in the order the network is given them: Samsung J7, Samsung A32,
    // iPhone 6S, iPhone 12 mini, iPad.
    std::vector<std::string> TestDeviceIds() const;

    // Every field is optional and keeps its default when absent. A test-device id of the wrong
    // form, a timeout that is not positive, a fill rate outside 0..1 or a delay range that is
    // negative or reversed is an AssetError naming the field.
    static AdSettings Read(const engine::AssetReader& reader);
};

}  // namespace gallop::services::ads

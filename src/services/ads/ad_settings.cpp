/*
 * Reads the ads settings asset into an AdSettings and checks the values. Read starts from a
 * default object and passes each field's present value as the fallback, so the checks run on the
 * result whether it came from the asset or from the defaults. The helpers write the field first
 * and validate it afterwards, throwing an AssetError on a bad value. The object is local to Read,
 * so a caller never receives one that is half filled.
 */
#include "services/ads/ad_settings.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"

namespace gallop::services::ads {

namespace {

using engine::AssetError;
using engine::AssetReader;

// Names a field for error messages: path "a.b" with field "c" gives "a.b.c", and an empty path
// gives just "c", without a leading dot.
std::string Where(const AssetReader& reader, std::string_view field) {
    return (reader.Path().empty() ? std::string() : reader.Path() + ".") + std::string(field);
}

// The value is both fallback and destination, so it must hold the default when this is called.
void ReadText(const AssetReader& reader, std::string_view field, std::string& value) {
    value = reader.Get<std::string>(field, value);
}

// 32 hexadecimal characters with upper-case (Android) or lower-case (iOS) letters.
void ReadTestDevice(const AssetReader& reader, std::string_view field, bool upperCase,
                    std::string& value) {
    ReadText(reader, field, value);
    // The length test also rejects an id that is present but empty. With upperCase set, "A" to "F"
    // pass and "a" to "f" do not, so an id in mixed case fails either way.
    const bool wellFormed =
        value.size() == 32 && std::all_of(value.begin(), value.end(), [upperCase](char c) {
            const bool letter = upperCase ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
            return (c >= '0' && c <= '9') || letter;
        });
    if (!wellFormed) {
        throw AssetError(Where(reader, field) + ": expected 32 hexadecimal characters in " +
                         (upperCase ? "upper" : "lower") + " case, found \"" + value + "\"");
    }
}

void ReadPositive(const AssetReader& reader, std::string_view field, double& value) {
    value = reader.Get<double>(field, value);
    // Negated rather than written as value <= 0, so that NaN, which fails every ordering
    // comparison, is rejected too.
    if (!(value > 0.0)) {
        throw AssetError(Where(reader, field) + ": expected a positive number of seconds");
    }
}

}  // namespace

std::vector<std::string> AdSettings::TestDeviceIds() const {
    // Equal ids are not merged: with the defaults, the last three entries are the same string.
    return {AdTestDeviceIdSamsungJ7, AdTestDeviceIdSamsungA32, AdTestDeviceIdIphone6S,
            AdTestDeviceIdIphone12Mini, AdTestDeviceIdIpad};
}

// Stops at the first bad field, so an asset with several mistakes reports them one at a time, in
// the order of the checks below.
AdSettings AdSettings::Read(const AssetReader& reader) {
    AdSettings settings;
    settings.AdEnabled = reader.Get<bool>("AdEnabled", settings.AdEnabled);
    ReadText(reader, "AndroidBannerAdUnitIdMenu", settings.AndroidBannerAdUnitIdMenu);
    ReadText(reader, "IosBannerAdUnitIdMenu", settings.IosBannerAdUnitIdMenu);
    ReadText(reader, "AndroidBannerAdUnitIdGame", settings.AndroidBannerAdUnitIdGame);
    ReadText(reader, "IosBannerAdUnitIdGame", settings.IosBannerAdUnitIdGame);
    ReadText(reader, "AndroidInterstitialAdUnitIdMenu", settings.AndroidInterstitialAdUnitIdMenu);
    ReadText(reader, "IosInterstitialAdUnitIdMenu", settings.IosInterstitialAdUnitIdMenu);
    ReadText(reader, "AndroidInterstitialAdUnitIdGame", settings.AndroidInterstitialAdUnitIdGame);
    ReadText(reader, "IosInterstitialAdUnitIdGame", settings.IosInterstitialAdUnitIdGame);
    ReadText(reader, "AndroidRewardAdUnitId", settings.AndroidRewardAdUnitId);
    ReadText(reader, "IosRewardAdUnitId", settings.IosRewardAdUnitId);

    ReadTestDevice(reader, "AdTestDeviceIdSamsungJ7", true, settings.AdTestDeviceIdSamsungJ7);
    ReadTestDevice(reader, "AdTestDeviceIdSamsungA32", true, settings.AdTestDeviceIdSamsungA32);
    ReadTestDevice(reader, "AdTestDeviceIdIphone6S", false, settings.AdTestDeviceIdIphone6S);
    ReadTestDevice(reader, "AdTestDeviceIdIphone12Mini", false,
                   settings.AdTestDeviceIdIphone12Mini);
    ReadTestDevice(reader, "AdTestDeviceIdIpad", false, settings.AdTestDeviceIdIpad);

    ReadPositive(reader, "AdLoadTimeoutSeconds", settings.AdLoadTimeoutSeconds);
    ReadPositive(reader, "AdOpenTimeoutSeconds", settings.AdOpenTimeoutSeconds);
    ReadPositive(reader, "AdShowTimeoutSeconds", settings.AdShowTimeoutSeconds);

    settings.HouseFillRate = reader.Get<double>("HouseFillRate", settings.HouseFillRate);
    // Both ends are allowed, and the negated form rejects NaN as well.
    if (!(settings.HouseFillRate >= 0.0 && settings.HouseFillRate <= 1.0)) {
        throw AssetError(Where(reader, "HouseFillRate") + ": expected a share from 0 to 1");
    }
    settings.HouseLoadDelayMinSeconds =
        reader.Get<double>("HouseLoadDelayMinSeconds", settings.HouseLoadDelayMinSeconds);
    settings.HouseLoadDelayMaxSeconds =
        reader.Get<double>("HouseLoadDelayMaxSeconds", settings.HouseLoadDelayMaxSeconds);
    // Checked once both ends are known, since an asset may set only one of them: a minimum of 1.0
    // alone fails against the default maximum of 0.8. Equal ends are accepted and give a fixed
    // delay.
    if (!(settings.HouseLoadDelayMinSeconds >= 0.0) ||
        !(settings.HouseLoadDelayMaxSeconds >= settings.HouseLoadDelayMinSeconds)) {
        throw AssetError(Where(reader, "HouseLoadDelayMaxSeconds") +
                         ": expected 0 <= HouseLoadDelayMinSeconds <= HouseLoadDelayMaxSeconds");
    }
    settings.HouseCloseButtonDelaySeconds =
        reader.Get<double>("HouseCloseButtonDelaySeconds", settings.HouseCloseButtonDelaySeconds);
    // Zero is accepted here, which is why ReadPositive is not used.
    if (!(settings.HouseCloseButtonDelaySeconds >= 0.0)) {
        throw AssetError(Where(reader, "HouseCloseButtonDelaySeconds") +
                         ": expected 0 seconds or more");
    }
    ReadPositive(reader, "HouseRewardSeconds", settings.HouseRewardSeconds);
    settings.HouseServesDesktop =
        reader.Get<bool>("HouseServesDesktop", settings.HouseServesDesktop);
    return settings;
}

}  // namespace gallop::services::ads

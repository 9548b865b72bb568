/*
 * Builds the crash-reporting switches from an asset reader, passing each field's initial value as
 * the fallback, so the defaults live only in the struct's declaration.
 */
#include "services/crashlytics_settings.h"

#include "engine/assets/asset_reader.h"

namespace gallop::services {

CrashlyticsSettings CrashlyticsSettings::Read(const engine::AssetReader& reader) {
    CrashlyticsSettings settings;
    settings.CrashlyticsEnabled =
        reader.Get<bool>("CrashlyticsEnabled", settings.CrashlyticsEnabled);
    settings.InitOnMobileOnly = reader.Get<bool>("InitOnMobileOnly", settings.InitOnMobileOnly);
    return settings;
}

}  // namespace gallop::services

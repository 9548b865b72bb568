/*
 * Builds the analytics switches from an asset reader. Each field's own initial value is the
 * fallback for its key, so a default is changed in the struct and not here.
 */
#include "services/event_analytic_settings.h"

#include "engine/assets/asset_reader.h"

namespace gallop::services {

EventAnalyticSettings EventAnalyticSettings::Read(const engine::AssetReader& reader) {
    EventAnalyticSettings settings;
    settings.AnalyticsEnabled = reader.Get<bool>("AnalyticsEnabled", settings.AnalyticsEnabled);
    settings.ShowLogEventOnConsole =
        reader.Get<bool>("ShowLogEventOnConsole", settings.ShowLogEventOnConsole);
    settings.TriggerOnMobileOnly =
        reader.Get<bool>("TriggerOnMobileOnly", settings.TriggerOnMobileOnly);
    return settings;
}

}  // namespace gallop::services

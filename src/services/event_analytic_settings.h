#pragma once

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::services {

// The analytics switches, asset "EventAnalyticSettings".
struct EventAnalyticSettings {
    static constexpr const char* ASSET_NAME = "EventAnalyticSettings";

    // Master switch: when false nothing is echoed or sent.
    bool AnalyticsEnabled = true;
    bool ShowLogEventOnConsole = true;
    // Send only on mobile platforms; the console echo still happens elsewhere.
    bool TriggerOnMobileOnly = false;

    // Every field is optional and keeps its default when absent.
    static EventAnalyticSettings Read(const engine::AssetReader& reader);
};

}  // namespace gallop::services

#pragma once

namespace gallop::engine {
inline namespace assets {
class AssetReader;
}
}  // namespace gallop::engine

namespace gallop::services {

// The crash-reporting switches, asset "CrashlyticsSettings".
struct CrashlyticsSettings {
    static constexpr const char* ASSET_NAME = "CrashlyticsSettings";

    bool CrashlyticsEnabled = true;
    // Start crash reporting only on mobile platforms.
    bool InitOnMobileOnly = false;

    // Every field is optional and keeps its default when absent.
    static CrashlyticsSettings Read(const engine::AssetReader& reader);
};

}  // namespace gallop::services

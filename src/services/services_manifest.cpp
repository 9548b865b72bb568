/*
 * Assembles the manifest of settings assets and object templates that the services need, and
 * registers it with an app. Settings are paired with their Read functions, and templates with a
 * function that adds one component to the root object. The names come from constants on the
 * classes concerned.
 */
#include "services/services_manifest.h"

#include <string>

#include "engine/assets/manifest.h"
#include "engine/scene/scene_object.h"
#include "services/ads/ad_settings.h"
#include "services/ads/ads_manager.h"
#include "services/ads/banner_ad_behavior.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/rewarded_ad_behavior.h"
#include "services/crashlytics_init.h"
#include "services/crashlytics_manager.h"
#include "services/crashlytics_settings.h"
#include "services/event_analytic_settings.h"

namespace gallop::services {

engine::Manifest ServicesManifest::Build() {
    engine::Manifest manifest(NAME);
    manifest.Settings<EventAnalyticSettings>(EventAnalyticSettings::ASSET_NAME,
                                             &EventAnalyticSettings::Read);
    manifest.Settings<CrashlyticsSettings>(CrashlyticsSettings::ASSET_NAME,
                                           &CrashlyticsSettings::Read);
    // CrashlyticsManager creates its initializer from this same constant. Adding the component
    // here is what leads to CrashlyticsInit::Start and the dependency check.
    manifest.Template(std::string(CrashlyticsManager::CrashlyticsInitializerResDir),
                      [](engine::SceneObject& root) { root.AddComponent<CrashlyticsInit>(); });
    manifest.Settings<ads::AdSettings>(ads::AdSettings::ASSET_NAME, &ads::AdSettings::Read);
    // Each ad template holds a single behavior component, registered under the path that
    // AdsManager declares for it.
    manifest.Template(ads::AdsManager::BannerAdBehaviorResDir, [](engine::SceneObject& root) {
        root.AddComponent<ads::BannerAdBehavior>();
    });
    manifest.Template(ads::AdsManager::InterstitialAdBehaviorResDir, [](engine::SceneObject& root) {
        root.AddComponent<ads::InterstitialAdBehavior>();
    });
    manifest.Template(ads::AdsManager::RewardAdBehaviorResDir, [](engine::SceneObject& root) {
        root.AddComponent<ads::RewardedAdBehavior>();
    });
    return manifest;
}

// Builds a fresh manifest on each call, so nothing is shared between apps through this class.
void ServicesManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::services

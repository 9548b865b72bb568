#include "services/services_manifest.h"

#include <string>

#include "engine/assets/manifest.h"
#include "engine/scene/scene_object.h"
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
    manifest.Template(std::string(CrashlyticsManager::CrashlyticsInitializerResDir),
                      [](engine::SceneObject& root) { root.AddComponent<CrashlyticsInit>(); });
    return manifest;
}

void ServicesManifest::Register(engine::App& app) {
    Build().Register(app);
}

}  // namespace gallop::services

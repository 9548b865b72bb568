/*
 * Hooks the services into an app: its asset store gets a Read function for each settings type, and
 * its template registry gets a builder that adds a CrashlyticsInit component to the root object it
 * is handed.
 */
#include "services/services_resources.h"

#include <string>

#include "engine/app.h"
#include "engine/asset_store.h"
#include "engine/scene_object.h"
#include "engine/template_registry.h"
#include "services/crashlytics_init.h"
#include "services/crashlytics_manager.h"
#include "services/crashlytics_settings.h"
#include "services/event_analytic_settings.h"

namespace gallop::services {

void ServicesResources::Register(engine::App& app) {
    app.Assets().RegisterType<EventAnalyticSettings>(&EventAnalyticSettings::Read);
    app.Assets().RegisterType<CrashlyticsSettings>(&CrashlyticsSettings::Read);
    app.Templates().Register(
        std::string(CrashlyticsManager::CrashlyticsInitializerResDir),
        [](engine::SceneObject& root) { root.AddComponent<CrashlyticsInit>(); });
}

}  // namespace gallop::services

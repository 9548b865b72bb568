#pragma once

namespace gallop::engine {
class App;
}

namespace gallop::services {

// Registers what the services ship with their app: the readers of the "EventAnalyticSettings"
// and "CrashlyticsSettings" assets and the "Prefabs/CrashlyticsInitializer" template. Called
// once when an app boots.
class ServicesResources {
  public:
    static void Register(engine::App& app);
};

}  // namespace gallop::services

#pragma once

namespace gallop::engine {
inline namespace app {
class App;
}
inline namespace assets {
class Manifest;
}
}  // namespace gallop::engine

namespace gallop::services {

// Everything the services provide to an app: the "EventAnalyticSettings" and
// "CrashlyticsSettings" settings assets and the "Prefabs/CrashlyticsInitializer" template; for
// the ads, the "AdSettings" asset and the ad unit templates "Prefabs/BannerAdBehavior",
// "Prefabs/InterstitialAdBehavior" and "Prefabs/RewardAdBehavior".
// Registered once per app, with the other layers' manifests.
class ServicesManifest {
  public:
    static constexpr const char* NAME = "services";

    static engine::Manifest Build();
    static void Register(engine::App& app);
};

}  // namespace gallop::services

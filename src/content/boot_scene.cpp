#include "content/boot_scene.h"

#include <algorithm>
#include <utility>

#include "content/consent_popups.h"
#include "content/splash_screens.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "framework/app_manager_invoker.h"
#include "framework/scene_loader.h"
#include "framework/sound_state_manager.h"
#include "framework/splash/app_preload_behavior.h"
#include "framework/splash/splash_manager.h"
#include "match/app_data.h"
#include "match/match_launcher.h"
#include "rooms/server_preference.h"
#include "services/ads/ads_manager.h"
#include "services/app_tracking_manager.h"
#include "services/crashlytics_manager.h"
#include "services/ios_app_tracking_behavior.h"

namespace gallop::content {

using engine::SceneObject;

bool BootScene::Boot(engine::App& app, Settings settings) {
    const bool opens =
        settings.splash
            ? settings.firstScene != NAME && app.GetScenes().HasScene(settings.firstScene)
            : std::find_if(FIRST_SCENES.begin(), FIRST_SCENES.end(), [&](const char* name) {
                  return settings.firstScene == name;
              }) != FIRST_SCENES.end();
    if (!opens) {
        engine::Log::Error(NAME, "no first scene named " + settings.firstScene);
        return false;
    }
    app.SharedState().Get<Settings>(SETTINGS) = std::move(settings);
    return app.GetScenes().LoadScene(NAME);
}

void BootScene::Build() {
    engine::App& app = engine::App::Require();
    const Settings& settings = app.SharedState().Get<Settings>(SETTINGS);

    // The app's own ad switch, before anything can ask for an ad; the ad network itself starts
    // with the first ads call.
    services::ads::AdsManager::SetAdsEnabled(settings.adsEnabled);
    if (settings.server) {
        rooms::ServerPreference::SetOverride(settings.server);
    }
    // Crash reports from the first frame on; the initializer is kept across scene loads.
    services::CrashlyticsManager::InitCrashlyticsInitializer();
    // Counts this launch now, whether or not the run ever reaches a throw.
    SceneObject::Create("AppManager").AddComponent<framework::AppManagerInvoker>();
    // Reads and applies the stored switch as it wakes, so the first frame already obeys it.
    SceneObject& sound = SceneObject::Create("SoundStateManager");
    sound.AddComponent<framework::SoundStateManager>();
    SceneObject::KeepAcrossLoads(&sound);

    const bool launchesMatch = settings.firstScene == GameScene::NAME;
    if (launchesMatch) {
        auto& launcher = SceneObject::Create("MatchLauncher").AddComponent<match::MatchLauncher>();
        launcher.seats = settings.seats;
        launcher.AppData = &app.SharedState().Get<match::AppData>(GameScene::APP_DATA);
        // The preload screen loads the scene itself; otherwise the launcher opens it through
        // the local room and the versus screen.
        launcher.openScene = !settings.splash;
    }
    if (settings.splash) {
        BuildSplash(settings.firstScene);
        return;
    }
    if (launchesMatch) {
        return;
    }
    SceneObject::Create("SceneLoader").AddComponent<framework::SceneLoader>().sceneName =
        settings.firstScene;
}

void BootScene::BuildSplash(const std::string& nextScene) {
    SceneObject& canvas = SplashScreens::CreateSplashCanvas();
    framework::splash::AppPreloadBehavior& preload = SplashScreens::CreatePreloadScreen(
        nextScene, &services::AppTrackingManager::IsAppTrackingNotDetermined);
    auto& consent =
        SceneObject::Create("AppTracking").AddComponent<services::IosAppTrackingBehavior>();
    consent.popupExplainTemplate = ConsentPopups::EXPLAIN_TEMPLATE;
    auto& splash =
        SceneObject::Create("SplashManager").AddComponent<framework::splash::SplashManager>();
    splash.SetPreloading(&preload);
    splash.logoTemplate = SplashScreens::LOGO_TEMPLATE;
    splash.logoParent = engine::Ref<SceneObject>(canvas);
    const engine::Ref<services::IosAppTrackingBehavior> asking(consent);
    const engine::Ref<framework::splash::SplashManager> sequence(splash);
    splash.OnLogoDone.AddListener([asking] {
        if (asking) {
            asking->RequestAuthorizationIfNeeded();
        }
    });
    consent.OnRequestDone.AddListener([sequence] {
        if (sequence) {
            sequence->OnRequestTermsDone();
        }
    });
}

}  // namespace gallop::content

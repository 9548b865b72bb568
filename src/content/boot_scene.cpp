#include "content/boot_scene.h"

#include <algorithm>
#include <utility>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/app/shared_state_store.h"
#include "framework/app_manager_invoker.h"
#include "framework/scene_loader.h"
#include "framework/sound_state_manager.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/match_starter.h"
#include "services/ads/ads_manager.h"
#include "services/crashlytics_manager.h"

namespace gallop::content {

using engine::SceneObject;

bool BootScene::Boot(engine::App& app, Settings settings) {
    if (std::find_if(FIRST_SCENES.begin(), FIRST_SCENES.end(), [&](const char* name) {
            return settings.firstScene == name;
        }) == FIRST_SCENES.end()) {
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
    // Crash reports from the first frame on; the initializer is kept across scene loads.
    services::CrashlyticsManager::InitCrashlyticsInitializer();
    // Counts this launch now, whether or not the run ever reaches a throw.
    SceneObject::Create("AppManager").AddComponent<framework::AppManagerInvoker>();
    // Reads and applies the stored switch as it wakes, so the first frame already obeys it.
    SceneObject& sound = SceneObject::Create("SoundStateManager");
    sound.AddComponent<framework::SoundStateManager>();
    SceneObject::KeepAcrossLoads(&sound);

    if (settings.firstScene == GameScene::NAME) {
        auto& starter = SceneObject::Create("MatchStarter").AddComponent<match::MatchStarter>();
        starter.seats = settings.seats;
        starter.AppData = &app.SharedState().Get<match::AppData>(GameScene::APP_DATA);
        starter.GameState = &app.SharedState().Get<match::GameState>(GameScene::GAME_STATE);
    }
    SceneObject::Create("SceneLoader").AddComponent<framework::SceneLoader>().sceneName =
        settings.firstScene;
}

}  // namespace gallop::content

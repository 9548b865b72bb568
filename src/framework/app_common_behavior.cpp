/*
 * Loads the app settings, counts the launch and applies the frame rate. Awake fills appCommonData
 * and then invokes OnCreated, so its listeners see the new count. Start reads the frame rate from
 * that data and therefore needs Awake to have run.
 */
#include "framework/app_common_behavior.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/prefs/preferences.h"
#include "framework/app_utils.h"
#include "framework/common_pref_keys.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"

namespace gallop::framework {

void AppCommonBehavior::Awake() {
    if (const auto settings = engine::Resources::Load<AppCommonData>(AppCommonData::ASSET_NAME)) {
        // Copied, so the launch state below is written to this component's copy and not to the
        // loaded asset.
        appCommonData = *settings;
    } else {
        LogUtils::Error(LOG_TAG, "the AppCommonData asset is missing: using the default settings");
    }
    // Read without a log line; the write below logs the new count.
    const int launches = engine::Preferences::GetInt(CommonPrefKeys::AppOpenCount, 0) + 1;
    // With nothing stored the default 0 gives 1, the value FirstTimeAppLaunch tests for.
    appCommonData.appLaunchCount = launches;
    PlayerPrefsUtils::SaveInt(CommonPrefKeys::AppOpenCount, launches);
    appCommonData.freshStart = true;
    OnCreated.Invoke();
}

void AppCommonBehavior::Start() {
    AppUtils::SetAppFramerate(appCommonData.targetFramerate);
    LogUtils::Log(LOG_TAG, fmt::format("Target frame rate: {0}", engine::Time::TargetFrameRate()));
    OnStart.Invoke();
}

}  // namespace gallop::framework

/*
 * Keeps one manager per app in a shared resource slot and builds its persistent object on first
 * use. The accessors go through Instance, which creates the service if needed and then returns the
 * slot. When the object or its component could not be made, they give fallback values instead of
 * failing.
 */
#include "framework/app_common_manager.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/app_common_behavior.h"
#include "framework/directory_constants.h"
#include "framework/log_utils.h"
#include "framework/resource_utils.h"

namespace gallop::framework {

namespace {

// Each app has its own service, so several apps (devices) can share one process.
AppCommonManager& Slot() {
    // LOG_TAG also serves as the key of the shared instance.
    return engine::Resources::Shared<AppCommonManager>(std::string(AppCommonManager::LOG_TAG));
}

}  // namespace

AppCommonManager& AppCommonManager::Instance() {
    CreateInstance();
    return Slot();
}

void AppCommonManager::CreateInstance() {
    AppCommonManager& manager = Slot();
    if (manager.created) {
        return;
    }
    manager.created = true;  // before anything else: a re-entrant call returns at once
    LogUtils::Log(LOG_TAG, "CreateInstance");
    engine::SceneObject* object =
        ResourceUtils::CreateObjectFromTemplate(DirectoryConstants::AppCommonBehaviorResDir);
    // The created flag stays set, so a failed creation is not tried again. A call made while the
    // template is still being created also finds appCommonBehavior null and gets the fallbacks.
    if (object == nullptr) {
        return;
    }
    manager.appCommonBehavior = object->GetComponent<AppCommonBehavior>();
    if (manager.appCommonBehavior == nullptr) {
        LogUtils::Error(LOG_TAG, "the AppCommonBehavior template has no AppCommonBehavior");
    }
    engine::SceneObject::KeepAcrossLoads(object);
}

int AppCommonManager::AppLaunchCount() {
    const AppCommonBehavior* behavior = Instance().appCommonBehavior;
    // The fallback 0 never equals 1, so FirstTimeAppLaunch is false without the component.
    return behavior != nullptr ? behavior->appCommonData.appLaunchCount : 0;
}

bool AppCommonManager::FreshStart() {
    const AppCommonBehavior* behavior = Instance().appCommonBehavior;
    return behavior != nullptr && behavior->appCommonData.freshStart;
}

void AppCommonManager::FreshStartOff() {
    if (AppCommonBehavior* behavior = Instance().appCommonBehavior) {
        behavior->appCommonData.freshStart = false;
    }
}

void AppCommonManager::RunRoutine(engine::Routine routine) {
    if (AppCommonBehavior* behavior = Instance().appCommonBehavior) {
        behavior->StartRoutine(std::move(routine));
        return;
    }
    LogUtils::Error(LOG_TAG, "no common object to run the routine on");
}

}  // namespace gallop::framework

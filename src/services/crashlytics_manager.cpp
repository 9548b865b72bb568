#include "services/crashlytics_manager.h"

#include <exception>

#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/resource_utils.h"

namespace gallop::services {

using framework::LogUtils;

namespace {

// Each app has its own service, so several apps (devices) in one process stay separate.
CrashlyticsManager& Slot() {
    return engine::Resources::Shared<CrashlyticsManager>(std::string(CrashlyticsManager::LOG_TAG));
}

}  // namespace

CrashlyticsManager& CrashlyticsManager::Instance() {
    CreateInstance();
    return Slot();
}

void CrashlyticsManager::CreateInstance() {
    CrashlyticsManager& manager = Slot();
    if (manager.created) {
        return;
    }
    manager.created = true;
    LogUtils::Log(LOG_TAG, "CreateInstance");
    manager.settings =
        engine::Resources::Load<CrashlyticsSettings>(CrashlyticsSettings::ASSET_NAME);
    if (!manager.settings) {
        LogUtils::Warning(LOG_TAG, "no CrashlyticsSettings; using the defaults");
        manager.settings = std::make_shared<const CrashlyticsSettings>();
    }
}

void CrashlyticsManager::InitCrashlyticsInitializer() {
    if (!CrashlyticsEnabled() || (InitOnMobileOnly() && !engine::Platform::IsMobile())) {
        return;
    }
    LogUtils::Log(LOG_TAG, "Init CrashlyticsInitializer");
    engine::SceneObject* initializer =
        framework::ResourceUtils::CreateObjectFromTemplate(CrashlyticsInitializerResDir);
    if (initializer != nullptr) {
        engine::SceneObject::KeepAcrossLoads(initializer);
    }
}

void CrashlyticsManager::ForceTestCrash() {
    // Never thrown past this frame: the engine's guards around callbacks would catch it and
    // the test crash would be one more logged error. Terminating while it is the exception
    // being handled makes it the reason the crash report gives.
    try {
        throw TestCrashError(TEST_CRASH_MESSAGE);
    } catch (const TestCrashError&) {
        std::terminate();
    }
}

}  // namespace gallop::services

/*
 * Sets up the analytics service on first use: it loads the settings asset, or falls back to
 * defaults, and creates the recorder. Instance() runs CreateInstance() before returning the slot,
 * so the settings accessors can be called without a set-up step.
 */
#include "services/event_analytics_manager.h"

#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "framework/log_utils.h"

namespace gallop::services {

using framework::LogUtils;

namespace {

// Each app has its own service, so several apps (devices) in one process stay separate.
EventAnalyticsManager& Slot() {
    return engine::Resources::Shared<EventAnalyticsManager>(
        std::string(EventAnalyticsManager::LOG_TAG));
}

}  // namespace

EventAnalyticsManager& EventAnalyticsManager::Instance() {
    CreateInstance();
    return Slot();
}

void EventAnalyticsManager::CreateInstance() {
    EventAnalyticsManager& manager = Slot();
    if (manager.created) {
        return;
    }
    // Set before the loading below, so a further call returns early and does not load the settings
    // or replace the recorder.
    manager.created = true;
    LogUtils::Log(LOG_TAG, "CreateInstance");
    manager.settings =
        engine::Resources::Load<EventAnalyticSettings>(EventAnalyticSettings::ASSET_NAME);
    // The accessors dereference settings without a null check, so a missing asset must still leave
    // an object here.
    if (!manager.settings) {
        LogUtils::Warning(LOG_TAG, "no EventAnalyticSettings; using the defaults");
        manager.settings = std::make_shared<const EventAnalyticSettings>();
    }
    engine::App& app = engine::App::Require();
    manager.recorder = std::make_unique<AnalyticsRecorder>(
        app.DataDirectory() / AnalyticsRecorder::DIRECTORY_NAME, engine::Platform::Version());
}

}  // namespace gallop::services

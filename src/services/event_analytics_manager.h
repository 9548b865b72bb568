#pragma once

#include <memory>
#include <string_view>

#include "services/analytics_recorder.h"
#include "services/event_analytic_settings.h"

namespace gallop::services {

// The app-wide analytics service: one per app, created by the first event. It holds the
// settings asset and the recorder that stores the events under the app's data directory.
class EventAnalyticsManager {
  public:
    static constexpr std::string_view LOG_TAG = "EventAnalyticsManager";

    static EventAnalyticsManager& Instance();
    // Creates the service if there is none yet; a second call does nothing.
    static void CreateInstance();

    static bool AnalyticsEnabled() { return Instance().settings->AnalyticsEnabled; }
    static bool ShowLogEventOnConsole() { return Instance().settings->ShowLogEventOnConsole; }
    static bool TriggerOnMobileOnly() { return Instance().settings->TriggerOnMobileOnly; }

    AnalyticsRecorder& Recorder() { return *recorder; }

  private:
    bool created = false;
    std::shared_ptr<const EventAnalyticSettings> settings;
    std::unique_ptr<AnalyticsRecorder> recorder;
};

}  // namespace gallop::services

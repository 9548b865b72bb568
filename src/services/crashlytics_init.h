#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"
#include "services/crash_reporter.h"

namespace gallop::services {

// Starts crash reporting when it starts: the reporter's dependency check completes on the
// main thread in a later frame, and only with every dependency available is the crash handler
// installed; otherwise the status is logged and the game goes on without crash reports.
class CrashlyticsInit : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "CrashlyticsInit";

    // The check's result once it has completed.
    std::optional<CrashReporter::DependencyStatus> Status() const { return status; }

  protected:
    void Start() override;

  private:
    std::optional<CrashReporter::DependencyStatus> status;
};

}  // namespace gallop::services

/*
 * Runs the crash reporter's dependency check when the component starts, and installs the handler
 * from the check's callback if the result is AVAILABLE. Any other result is logged as an error,
 * and no handler is installed.
 */
#include "services/crashlytics_init.h"

#include <fmt/format.h>

#include "engine/app/app.h"
#include "engine/base/ref.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/runtime_platform.h"
#include "framework/log_utils.h"

namespace gallop::services {

using framework::LogUtils;

void CrashlyticsInit::Start() {
    engine::App& app = GetApp();
    const engine::PlatformInfo& platform = app.GetPlatform();
    const std::filesystem::path directory = CrashReporter::ReportsDirectoryOf(app.DataDirectory());
    CrashReporter::Identity identity{platform.Version(), platform.ProductName(),
                                     engine::RuntimePlatformName(platform.Current())};
    // The callback runs in a later frame, when this component may be gone, so it holds a Ref and
    // not a bare this. Directory and identity are captured by value, which lets the handler be
    // installed even if only the status can no longer be stored.
    const engine::Ref<CrashlyticsInit> self(this);
    CrashReporter::CheckAndFixDependenciesAsync(
        directory,
        [self, directory, identity = std::move(identity)](CrashReporter::DependencyStatus result) {
            if (CrashlyticsInit* init = self.Get()) {
                init->status = result;
            }
            if (result == CrashReporter::DependencyStatus::AVAILABLE) {
                CrashReporter::InitializeDefaultApp(directory, identity);
                return;
            }
            LogUtils::Error(LOG_TAG,
                            fmt::format("Could not resolve all crash reporting dependencies: {0}",
                                        CrashReporter::StatusName(result)));
        });
}

}  // namespace gallop::services

/*
 * Applies the component's own frame rate in Start and logs the engine's resulting rate, which
 * NOT_FIXED leaves as it was.
 */
#include "framework/app_framerate.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "framework/app_utils.h"
#include "framework/log_utils.h"

namespace gallop::framework {

void AppFramerate::Start() {
    AppUtils::SetAppFramerate(targetFramerate);
    LogUtils::Log(LOG_TAG, fmt::format("Target frame rate: {0}", engine::Time::TargetFrameRate()));
}

}  // namespace gallop::framework

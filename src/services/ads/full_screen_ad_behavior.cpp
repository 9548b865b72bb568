/*
 * Follows one full-screen show at a time with a watch. BeginShow starts the watch, HandleAdOpened
 * moves it on, and the closed, failed and timed-out paths all meet in FinishShow, which raises the
 * end.
 */
#include "services/ads/full_screen_ad_behavior.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "framework/log_utils.h"

namespace gallop::services::ads {

using framework::LogUtils;

bool FullScreenAdBehavior::BeginShow() {
    if (watch.Active()) {
        return false;
    }
    watch.Begin(engine::Time::UnscaledTime(), Timeouts());
    return true;
}

void FullScreenAdBehavior::FinishShow() {
    // End is false when no show is in progress, so a close after a failure raises nothing more.
    if (watch.End()) {
        RaiseShowFinished();
    }
}

void FullScreenAdBehavior::Update() {
    AbstractAdBehavior::Update();
    if (!watch.Expired(engine::Time::UnscaledTime())) {
        return;
    }
    const bool opened = watch.GetPhase() == AdShowWatch::Phase::OPEN;
    LogUtils::Warning(logTag, fmt::format("the ad did not {0} in {1} s; going on without it",
                                          opened ? "close" : "open", watch.Allowed()));
    // If the release has already ended the show, the FinishShow after it does nothing.
    ReleaseAd();
    FinishShow();
}

void FullScreenAdBehavior::HandleAdOpened() {
    watch.Opened(engine::Time::UnscaledTime(), Timeouts());
}

void FullScreenAdBehavior::HandleAdFailedToShow(const AdError& error) {
    LogUtils::Warning(logTag, "show failed: " + error.Message);
    FinishShow();
}

void FullScreenAdBehavior::HandleAdClosed() {
    FinishShow();
}

}  // namespace gallop::services::ads

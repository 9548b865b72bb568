/*
 * Sends analytics events to the console and to the recorder. Each LogEvent overload first checks
 * the master switch, then echoes the event if asked to, and leaves the rest to Deliver. The
 * ready-made events only choose names and values and go through the same LogEvent path.
 */
#include "services/base_event_analytics.h"

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>

#include "engine/platform/platform.h"
#include "framework/log_utils.h"
#include "services/event_analytics_manager.h"

namespace gallop::services {

using framework::LogUtils;

namespace {

// Steps 3 to 5 of every LogEvent: the mobile-only switch, then the recorder, whose failures
// stop here.
template <class Send>
void Deliver(Send send) {
    // The echo has already happened by now, so with this switch on a desktop run still shows its
    // events on the console but records none.
    if (EventAnalyticsManager::TriggerOnMobileOnly() && !engine::Platform::IsMobile()) {
        return;
    }
    try {
        // Recorder() is called inside the try block too, so a failure to obtain the recorder is
        // logged like a failed write.
        send(EventAnalyticsManager::Instance().Recorder());
    } catch (const std::exception& error) {
        LogUtils::Error(fmt::format("LogEvent error! {0}", error.what()));
    } catch (...) {
        LogUtils::Error("LogEvent error! unknown error");
    }
}

}  // namespace

void BaseEventAnalytics::LogEvent(std::string_view eventName) {
    // With analytics off the event is not echoed either.
    if (!EventAnalyticsManager::AnalyticsEnabled()) {
        return;
    }
    if (EventAnalyticsManager::ShowLogEventOnConsole()) {
        LogUtils::Log(fmt::format("LogEvent [{0}]", eventName));
    }
    Deliver([eventName](AnalyticsRecorder& recorder) { recorder.LogEvent(eventName); });
}

void BaseEventAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                                  std::string_view paramValue) {
    if (!EventAnalyticsManager::AnalyticsEnabled()) {
        return;
    }
    if (EventAnalyticsManager::ShowLogEventOnConsole()) {
        LogUtils::Log(fmt::format("LogEvent [{0}] [{1}: {2}]", eventName, paramName, paramValue));
    }
    // Capturing by reference is fine because Deliver calls the lambda before it returns and does
    // not keep it.
    Deliver(
        [&](AnalyticsRecorder& recorder) { recorder.LogEvent(eventName, paramName, paramValue); });
}

void BaseEventAnalytics::LogEvent(std::string_view eventName, const Parameters& parameters) {
    if (!EventAnalyticsManager::AnalyticsEnabled()) {
        return;
    }
    if (EventAnalyticsManager::ShowLogEventOnConsole()) {
        std::string line = fmt::format("LogEvent [{0}]", eventName);
        for (const auto& [name, value] : parameters) {
            line += fmt::format(" [{0}: {1}]", name, value);
        }
        LogUtils::Log(line);
    }
    Deliver([&](AnalyticsRecorder& recorder) {
        recorder.LogEvent(eventName, std::span<const AnalyticsRecorder::Parameter>(parameters));
    });
}

void BaseEventAnalytics::EventAppLaunch(int appLaunchCount) {
    // Launches are reported in buckets of ten: launch 9 gives "0_10" and launch 10 gives "10_20".
    LogEvent(EVENT_APP_LAUNCH, PARAM_APP_LAUNCH_COUNT, NumberRangeString(appLaunchCount, 10));
}

void BaseEventAnalytics::EventIosAppTrackingConsentResult(bool isAllow) {
    LogEvent(EVENT_IOS_ATT, PARAM_IOS_ATT_CONSENT, isAllow ? "allowed" : "denied");
}

std::string BaseEventAnalytics::NumberRangeString(int number, int rangeStep) {
    if (rangeStep == 0) {
        // Integer division by zero is undefined, hence the check before it. This throw happens
        // outside Deliver, so it does reach the caller.
        throw std::invalid_argument("NumberRangeString: the range step must not be 0");
    }
    // 64-bit so that the upper bound of the last bucket cannot overflow.
    const std::int64_t step = rangeStep;
    // For 2147483647 and a step of 10, lower is 2147483640 and the upper bound 2147483650, which
    // no longer fits a 32-bit int.
    const std::int64_t lower = (static_cast<std::int64_t>(number) / step) * step;
    return fmt::format("{0}_{1}", lower, lower + step);
}

}  // namespace gallop::services

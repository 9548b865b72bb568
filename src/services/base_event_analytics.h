#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gallop::services {

// The three ways to log an analytics event. Each checks the settings, echoes the event to the
// console and hands it to the recorder; a recorder failure is logged and never reaches the
// caller.
class BaseEventAnalytics {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view EVENT_APP_LAUNCH = "app_launch";
    static constexpr std::string_view PARAM_APP_LAUNCH_COUNT = "launch_count";
    static constexpr std::string_view EVENT_IOS_ATT = "ios_app_tracking";
    static constexpr std::string_view PARAM_IOS_ATT_CONSENT = "consent";

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName,
                         std::string_view paramValue);
    // Echoed and sent in the order given.
    static void LogEvent(std::string_view eventName, const Parameters& parameters);

    static void EventAppLaunch(int appLaunchCount);
    static void EventIosAppTrackingConsentResult(bool isAllow);

    // "lower_upper" of the bucket holding the number: lower = number / rangeStep truncated
    // toward zero, times rangeStep (7 -> 0_10, 23 -> 20_30, -5 -> 0_10). A zero step throws
    // std::invalid_argument.
    static std::string NumberRangeString(int number, int rangeStep);
};

}  // namespace gallop::services

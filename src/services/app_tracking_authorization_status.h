/*
 * Gives the operating system's tracking answer as an enum, with a constexpr ToString that returns
 * the plain name of each value for log lines.
 */
#pragma once

namespace gallop::services {

// The tracking authorisation the operating system reports, with its published values.
enum class AppTrackingAuthorizationStatus {
    NOT_DETERMINED = 0,
    RESTRICTED = 1,
    DENIED = 2,
    AUTHORIZED = 3,
};

constexpr const char* ToString(AppTrackingAuthorizationStatus status) {
    switch (status) {
        case AppTrackingAuthorizationStatus::NOT_DETERMINED:
            return "NOT_DETERMINED";
        case AppTrackingAuthorizationStatus::RESTRICTED:
            return "RESTRICTED";
        case AppTrackingAuthorizationStatus::DENIED:
            return "DENIED";
        case AppTrackingAuthorizationStatus::AUTHORIZED:
            return "AUTHORIZED";
    }
    // Reached only by a number outside the enum, such as 4 cast to it.
    return "?";
}

}  // namespace gallop::services

#pragma once

#include <string>

namespace gallop::services::ads {

// Why an ad network could not load or show an ad. The message is for developers; it is what
// the ad units pass on and the ads manager logs.
struct AdError {
    enum class ErrorCode {
        INTERNAL_ERROR,
        // A unit id the network does not serve (wrong platform, wrong format, unknown).
        INVALID_REQUEST,
        NO_FILL,
        // Show called on an ad that has not loaded, or that was already shown.
        NOT_READY,
        // The ad layer gave up waiting for the network.
        TIMEOUT,
    };

    ErrorCode Code = ErrorCode::INTERNAL_ERROR;
    std::string Message;
};

}  // namespace gallop::services::ads

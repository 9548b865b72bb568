#pragma once

namespace gallop::services::ads {

// The three kinds of ad an ad unit serves.
enum class AdFormat { BANNER, INTERSTITIAL, REWARDED };

constexpr const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER:
            return "banner";
        case AdFormat::INTERSTITIAL:
            return "interstitial";
        case AdFormat::REWARDED:
            return "rewarded";
    }
    return "?";
}

}  // namespace gallop::services::ads

#pragma once

#include <string>
#include <vector>

#include "services/ads/max_ad_content_rating.h"

namespace gallop::services::ads {

// Settings that apply to every ad request an app makes.
struct RequestConfiguration {
    MaxAdContentRating MaxContentRating = MaxAdContentRating::G;
    // Devices that receive test ads instead of live ones.
    std::vector<std::string> TestDeviceIds;
};

}  // namespace gallop::services::ads

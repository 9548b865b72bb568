#pragma once

#include <string>
#include <vector>

#include "core/team_enum.h"
#include "services/ads/max_ad_content_rating.h"

namespace gallop::services::ads {

// One of Gallop's own ads, about a way to play: the terms of its texts, the team whose
// colours it wears and the horses it shows. Every creative serves as a banner and as a
// full-screen card.
struct HouseAdCreative {
    std::string Id;
    std::string TitleTerm;
    // The card's text.
    std::string BodyTerm;
    // The banner's short line under the title.
    std::string TaglineTerm;
    core::TeamEnum Accent = core::TeamEnum::RED;
    std::vector<core::TeamEnum> Horses;
    MaxAdContentRating Rating = MaxAdContentRating::G;

    // The creatives the house network serves, in a fixed order.
    static const std::vector<HouseAdCreative>& Catalogue();
    // The badge every house ad wears, the wait of a rewarded card ({[SECONDS]}) and its end.
    static constexpr const char* BADGE_TERM = "ads_house_badge";
    static constexpr const char* REWARD_WAIT_TERM = "ads_house_reward_wait";
    static constexpr const char* REWARD_EARNED_TERM = "ads_house_reward_earned";
};

}  // namespace gallop::services::ads

/*
 * Holds the fixed list of house creatives, with text terms, colours, horses and rating for each.
 */
#include "services/ads/house_ad_creative.h"

namespace gallop::services::ads {

const std::vector<HouseAdCreative>& HouseAdCreative::Catalogue() {
    using core::TeamEnum;
    // Built on the first call, once even if several threads arrive together, and constant
    // afterwards, so references into it stay valid. Entries are filled by position and must follow
    // the field order of HouseAdCreative: two swapped terms would still compile. House ads refer
    // to a creative by its index here, so reordering changes what an index means.
    static const std::vector<HouseAdCreative> catalogue = {
        {"bots",
         "ads_house_bots_title",
         "ads_house_bots_body",
         "ads_house_bots_tagline",
         TeamEnum::RED,
         {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN},
         MaxAdContentRating::G},
        {"hotseat",
         "ads_house_hotseat_title",
         "ads_house_hotseat_body",
         "ads_house_hotseat_tagline",
         TeamEnum::GREEN,
         {TeamEnum::GREEN, TeamEnum::YELLOW, TeamEnum::RED},
         MaxAdContentRating::G},
        {"online",
         "ads_house_online_title",
         "ads_house_online_body",
         "ads_house_online_tagline",
         TeamEnum::BLUE,
         {TeamEnum::BLUE, TeamEnum::RED},
         MaxAdContentRating::G},
        {"doubles",
         "ads_house_doubles_title",
         "ads_house_doubles_body",
         "ads_house_doubles_tagline",
         TeamEnum::YELLOW,
         {TeamEnum::YELLOW},
         MaxAdContentRating::G},
        {"save",
         "ads_house_save_title",
         "ads_house_save_body",
         "ads_house_save_tagline",
         TeamEnum::BLUE,
         {TeamEnum::BLUE, TeamEnum::GREEN},
         MaxAdContentRating::G},
    };
    return catalogue;
}

}  // namespace gallop::services::ads

#pragma once

namespace gallop::services::ads {

// The banner sizes the game asks for; BannerAdBehavior::GetBannerAdSize turns one into the
// network's size.
enum class BannerAdSize { ADAPTIVE_BANNER = 0, SMART_BANNER = 1, BANNER = 2 };

}  // namespace gallop::services::ads

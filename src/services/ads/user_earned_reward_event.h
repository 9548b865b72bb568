#pragma once

#include "engine/base/event.h"
#include "services/ads/reward.h"

namespace gallop::services::ads {

// Raised with the network's reward record when the player has earned a rewarded ad's reward.
using UserEarnedRewardEvent = engine::Event<const Reward&>;

}  // namespace gallop::services::ads

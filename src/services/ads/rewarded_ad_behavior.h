#pragma once

#include <memory>
#include <string_view>

#include "engine/base/event_types.h"
#include "services/ads/full_screen_ad_behavior.h"
#include "services/ads/rewarded_ad.h"
#include "services/ads/user_earned_reward_event.h"

namespace gallop::services::ads {

// The rewarded unit: one full-screen ad that grants a reward when watched to the end.
// OnAdClosed is raised once for every show that reached the network: when the ad closes,
// fails to show, or is given up on because it never opened or never closed in time.
// OnUserEarnedReward comes only when the network grants the reward, so an ad closed early
// raises OnAdClosed alone.
class RewardedAdBehavior : public FullScreenAdBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "RewardedAdBehavior";

    RewardedAdBehavior() : FullScreenAdBehavior(LOG_TAG) {}

    UserEarnedRewardEvent OnUserEarnedReward;
    engine::VoidEvent OnAdClosed;

    // autoShow is ignored.
    void Load(bool autoShow) override;
    bool IsLoaded() const override;
    // Callers check IsLoaded first; without an ad to show nothing happens.
    void Show() override;
    void AddCallbacks() override;
    void Destroy() override;

  protected:
    void ReleaseAd() override;
    void RaiseShowFinished() override;

  private:
    void HandleUserEarnedReward(const Reward& reward);

    std::unique_ptr<RewardedAd> rewardedAd;
};

}  // namespace gallop::services::ads

#pragma once

#include <memory>
#include <string_view>

#include "engine/base/event_types.h"
#include "services/ads/abstract_ad_behavior.h"
#include "services/ads/ad_show_watch.h"
#include "services/ads/rewarded_ad.h"
#include "services/ads/user_earned_reward_event.h"

namespace gallop::services::ads {

// The rewarded unit: one full-screen ad that grants a reward when watched to the end.
// OnAdClosed is raised once for every show that reached the network: when the ad closes,
// fails to show, or is given up on because it never opened or never closed in time.
// OnUserEarnedReward comes only when the network grants the reward, so an ad closed early
// raises OnAdClosed alone.
class RewardedAdBehavior : public AbstractAdBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "RewardedAdBehavior";

    UserEarnedRewardEvent OnUserEarnedReward;
    engine::VoidEvent OnAdClosed;

    // autoShow is ignored.
    void Load(bool autoShow) override;
    bool IsLoaded() const override;
    // Callers check IsLoaded first; without an ad to show nothing happens.
    void Show() override;
    void AddCallbacks() override;
    void Destroy() override;

    bool IsShowing() const { return watch.Active(); }

  protected:
    void Update() override;
    void ReleaseAd() override;

  private:
    void HandleAdOpened();
    void HandleAdFailedToShow(const AdError& error);
    void HandleUserEarnedReward(const Reward& reward);
    void HandleAdClosed();
    void FinishShow();

    std::unique_ptr<RewardedAd> rewardedAd;
    AdShowWatch watch;
};

}  // namespace gallop::services::ads

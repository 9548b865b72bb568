#include "services/ads/rewarded_ad_behavior.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "framework/log_utils.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_sdk.h"

namespace gallop::services::ads {

using framework::LogUtils;

void RewardedAdBehavior::Load(bool /*autoShow*/) {
    const std::string adUnitId = ChooseAdUnitId();
    ReleaseAd();
    rewardedAd = AdSdk::Network().CreateRewardedAd(adUnitId);
    BeginAd();
    AddCallbacks();
    rewardedAd->LoadAd();
    LogUtils::Log(LOG_TAG, "load ad");
    FinishShow();
}

bool RewardedAdBehavior::IsLoaded() const {
    return rewardedAd != nullptr && rewardedAd->IsLoaded();
}

void RewardedAdBehavior::Show() {
    if (rewardedAd == nullptr) {
        LogUtils::Warning(LOG_TAG, "show ad: no ad was loaded");
        return;
    }
    LogUtils::Log(LOG_TAG, "show ad");
    if (watch.Active()) {
        return;
    }
    watch.Begin(engine::Time::UnscaledTime(), Timeouts());
    rewardedAd->Show();
}

void RewardedAdBehavior::AddCallbacks() {
    if (rewardedAd == nullptr) {
        return;
    }
    RewardedAd::Listener listener;
    listener.OnAdLoaded = Dispatch(&RewardedAdBehavior::HandleAdLoaded);
    listener.OnAdFailedToLoad = Dispatch(&RewardedAdBehavior::HandleAdFailedToLoad);
    listener.OnAdOpened = Dispatch(&RewardedAdBehavior::HandleAdOpened);
    listener.OnAdFailedToShow = Dispatch(&RewardedAdBehavior::HandleAdFailedToShow);
    listener.OnUserEarnedReward = Dispatch(&RewardedAdBehavior::HandleUserEarnedReward);
    listener.OnAdClosed = Dispatch(&RewardedAdBehavior::HandleAdClosed);
    rewardedAd->SetListener(std::move(listener));
}

void RewardedAdBehavior::Destroy() {
    if (rewardedAd == nullptr) {
        return;
    }
    LogUtils::Log(LOG_TAG, "destroy");
    ReleaseAd();
    FinishShow();
}

void RewardedAdBehavior::ReleaseAd() {
    if (rewardedAd == nullptr) {
        return;
    }
    rewardedAd->Destroy();
    rewardedAd.reset();
    EndAd();
}

void RewardedAdBehavior::Update() {
    AbstractAdBehavior::Update();
    if (!watch.Expired(engine::Time::UnscaledTime())) {
        return;
    }
    const bool opened = watch.GetPhase() == AdShowWatch::Phase::OPEN;
    LogUtils::Warning(LOG_TAG, fmt::format("the ad did not {0} in {1} s; going on without it",
                                           opened ? "close" : "open", watch.Allowed()));
    ReleaseAd();
    FinishShow();
}

void RewardedAdBehavior::HandleAdOpened() {
    watch.Opened(engine::Time::UnscaledTime(), Timeouts());
}

void RewardedAdBehavior::HandleAdFailedToShow(const AdError& error) {
    LogUtils::Warning(LOG_TAG, "show failed: " + error.Message);
    FinishShow();
}

// Some networks grant the reward just after the close; it still belongs to this ad.
void RewardedAdBehavior::HandleUserEarnedReward(const Reward& reward) {
    OnUserEarnedReward.Invoke(reward);
}

void RewardedAdBehavior::HandleAdClosed() {
    FinishShow();
}

void RewardedAdBehavior::FinishShow() {
    if (watch.End()) {
        OnAdClosed.Invoke();
    }
}

}  // namespace gallop::services::ads

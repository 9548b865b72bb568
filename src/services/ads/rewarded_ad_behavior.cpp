/*
 * Holds at most one rewarded ad from the ad network and steers it through load, show and release.
 * Load replaces the held ad with a new one, and AddCallbacks routes the ad's answers through
 * Dispatch to the handlers, since they may arrive on any thread. rewardedAd is null before the
 * first load and after a release, and the methods check for that.
 */
#include "services/ads/rewarded_ad_behavior.h"

#include "framework/log_utils.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_sdk.h"

namespace gallop::services::ads {

using framework::LogUtils;

void RewardedAdBehavior::Load(bool /*autoShow*/) {
    const std::string adUnitId = ChooseAdUnitId();
    // The old ad is destroyed before its successor is created, so two are never held at once.
    ReleaseAd();
    rewardedAd = AdSdk::Network().CreateRewardedAd(adUnitId);
    BeginAd();
    // The listener goes on before LoadAd, because an answer may come during that very call.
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
    if (!BeginShow()) {
        return;
    }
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
    // EndAd runs only when an ad was held, so a second release changes nothing.
    rewardedAd->Destroy();
    rewardedAd.reset();
    EndAd();
}

// Some networks grant the reward just after the close; it still belongs to this ad.
void RewardedAdBehavior::HandleUserEarnedReward(const Reward& reward) {
    OnUserEarnedReward.Invoke(reward);
}

void RewardedAdBehavior::RaiseShowFinished() {
    OnAdClosed.Invoke();
}

}  // namespace gallop::services::ads

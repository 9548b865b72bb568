/*
 * Runs one network interstitial at a time. Each load releases the previous ad, creates a new one,
 * connects its listener and then requests it. Show either starts the loaded ad or raises
 * AfterAdAction at once, so a waiting caller goes on without an ad.
 */
#include "services/ads/interstitial_ad_behavior.h"

#include "framework/log_utils.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_sdk.h"

namespace gallop::services::ads {

using framework::LogUtils;

void InterstitialAdBehavior::Load(bool /*autoShow*/) {
    LoadAdUnit(ChooseAdUnitId());
}

void InterstitialAdBehavior::Load(const std::string& adUnitIdAndroid,
                                  const std::string& adUnitIdIOS) {
    LogUtils::Log(LOG_TAG, "load ad - custom adUnitId");
    LoadAdUnit(ChooseAdUnitId(adUnitIdAndroid, adUnitIdIOS));
}

void InterstitialAdBehavior::LoadAdUnit(const std::string& adUnitId) {
    ReleaseAd();
    interstitialAd = AdSdk::Network().CreateInterstitialAd(adUnitId);
    BeginAd();
    // The listener must be in place before LoadAd, since the network may answer during that call.
    AddCallbacks();
    interstitialAd->LoadAd();
    LogUtils::Log(LOG_TAG, "load ad");
    // An ad that was on screen went with the release; whoever waits for it goes on.
    FinishShow();
}

bool InterstitialAdBehavior::IsLoaded() const {
    return interstitialAd != nullptr && interstitialAd->IsLoaded();
}

void InterstitialAdBehavior::Show() {
    LogUtils::Log(LOG_TAG, "show ad");
    if (IsShowing()) {
        return;
    }
    // No show has begun here, so the event is raised directly, without BeginShow or FinishShow.
    if (!IsLoaded()) {
        AfterAdAction.Invoke();
        return;
    }
    hasShown = true;
    // Comes before the network's Show, which may report opening or failure while it is still
    // running.
    BeginShow();
    interstitialAd->Show();
}

void InterstitialAdBehavior::AddCallbacks() {
    if (interstitialAd == nullptr) {
        return;
    }
    InterstitialAd::Listener listener;
    listener.OnAdLoaded = Dispatch(&InterstitialAdBehavior::HandleAdLoaded);
    listener.OnAdFailedToLoad = Dispatch(&InterstitialAdBehavior::HandleAdFailedToLoad);
    listener.OnAdOpened = Dispatch(&InterstitialAdBehavior::HandleAdOpened);
    listener.OnAdFailedToShow = Dispatch(&InterstitialAdBehavior::HandleAdFailedToShow);
    listener.OnAdClosed = Dispatch(&InterstitialAdBehavior::HandleAdClosed);
    interstitialAd->SetListener(std::move(listener));
}

void InterstitialAdBehavior::Destroy() {
    if (interstitialAd == nullptr) {
        return;
    }
    LogUtils::Log(LOG_TAG, "destroy");
    ReleaseAd();
    // Runs after the release, so a handler that loads again gets a new ad that this call does not
    // then destroy.
    FinishShow();
}

void InterstitialAdBehavior::ReleaseAd() {
    if (interstitialAd == nullptr) {
        return;
    }
    interstitialAd->Destroy();
    interstitialAd.reset();
    EndAd();
}

void InterstitialAdBehavior::RaiseShowFinished() {
    AfterAdAction.Invoke();
}

}  // namespace gallop::services::ads

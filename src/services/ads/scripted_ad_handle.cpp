/*
 * Adapts the three ad interfaces to one ScriptedAd. Each listener kind is repacked into the common
 * callback set, and load, show, hide and destroy are written to the network's call log before they
 * change the ad. Loads and full-screen shows are then passed to the network, which may answer
 * before the call returns. After Destroy, those calls do nothing.
 */
#include "services/ads/scripted_ad_handle.h"

#include <string>

#include "services/ads/scripted_ad.h"
#include "services/ads/scripted_ad_network.h"

namespace gallop::services::ads {

// A handle dropped without an explicit Destroy still logs one "destroy"; after an explicit one,
// the flag prevents a second entry.
ScriptedAdHandle::~ScriptedAdHandle() {
    Destroy();
}

void ScriptedAdHandle::SetListener(BannerView::Listener listener) {
    ScriptedAd::Callbacks callbacks;
    callbacks.OnLoaded = std::move(listener.OnAdLoaded);
    callbacks.OnFailedToLoad = std::move(listener.OnAdFailedToLoad);
    ad->SetCallbacks(std::move(callbacks));
}

void ScriptedAdHandle::SetListener(InterstitialAd::Listener listener) {
    // The values follow the field order of Callbacks; the empty fifth one is OnEarnedReward, which
    // an interstitial lacks.
    ad->SetCallbacks({std::move(listener.OnAdLoaded),
                      std::move(listener.OnAdFailedToLoad),
                      std::move(listener.OnAdOpened),
                      std::move(listener.OnAdFailedToShow),
                      {},
                      std::move(listener.OnAdClosed)});
}

void ScriptedAdHandle::SetListener(RewardedAd::Listener listener) {
    ad->SetCallbacks({std::move(listener.OnAdLoaded), std::move(listener.OnAdFailedToLoad),
                      std::move(listener.OnAdOpened), std::move(listener.OnAdFailedToShow),
                      std::move(listener.OnUserEarnedReward), std::move(listener.OnAdClosed)});
}

void ScriptedAdHandle::Record(const char* call) const {
    // The network is held weakly, so a handle that outlives it simply logs nothing.
    if (const auto owner = network.lock()) {
        owner->Record(std::string(call) + " " + ad->Label());
    }
}

void ScriptedAdHandle::LoadAd() {
    if (destroyed) {
        return;
    }
    Record("load");
    // Must precede AnswerLoad: it clears loaded, and run afterwards it would wipe out a fill
    // already given.
    ad->BeginLoad();
    if (const auto owner = network.lock()) {
        owner->AnswerLoad(*ad);
    }
}

bool ScriptedAdHandle::IsLoaded() const {
    return ad->IsLoaded();
}

void ScriptedAdHandle::Show() {
    if (destroyed) {
        return;
    }
    Record("show");
    ad->SetVisible(true);
    // A banner's show only makes it visible, so it neither counts in Shows nor uses up a scripted
    // show outcome.
    if (ad->Format() == AdFormat::BANNER) {
        return;
    }
    ad->BeginShow();
    if (const auto owner = network.lock()) {
        owner->AnswerShow(*ad);
    }
}

void ScriptedAdHandle::Hide() {
    if (destroyed) {
        return;
    }
    Record("hide");
    ad->SetVisible(false);
}

void ScriptedAdHandle::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    Record("destroy");
    ad->Destroy();
}

}  // namespace gallop::services::ads

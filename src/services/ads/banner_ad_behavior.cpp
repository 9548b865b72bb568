/*
 * Runs one banner view of the ad network through its life: Load swaps in a fresh view, subscribes
 * to it and requests an ad, and later calls show, hide or destroy that view. bannerView is the
 * shared state, and while it is null, visibility changes, subscribing and destruction do nothing.
 * Load and Destroy both let go of the view through ReleaseAd.
 */
#include "services/ads/banner_ad_behavior.h"

#include <fmt/format.h>

#include "framework/log_utils.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_sdk.h"

namespace gallop::services::ads {

using framework::LogUtils;

void BannerAdBehavior::Load(bool autoShow) {
    const std::string adUnitId = ChooseAdUnitId();
    ReleaseAd();
    // Size and position are read here, so a value set later takes effect at the next Load.
    bannerView = AdSdk::Network().CreateBannerView(adUnitId, GetBannerAdSize(bannerAdSize),
                                                   bannerAdPosition);
    BeginAd();
    // Subscribed before the request, so a network that answers at once is heard too.
    AddCallbacks();
    bannerView->LoadAd();
    LogUtils::Log(LOG_TAG, "load ad");
    if (!autoShow) {
        bannerView->Hide();
    }
}

void BannerAdBehavior::AddCallbacks() {
    if (bannerView == nullptr) {
        return;
    }
    BannerView::Listener listener;
    listener.OnAdLoaded = Dispatch(&BannerAdBehavior::HandleAdLoaded);
    listener.OnAdFailedToLoad = Dispatch(&BannerAdBehavior::HandleAdFailedToLoad);
    bannerView->SetListener(std::move(listener));
}

void BannerAdBehavior::SetVisibility(bool visibility) {
    if (bannerView == nullptr) {
        return;
    }
    LogUtils::Log(fmt::format("{0}: Set visibility {1}", LOG_TAG, visibility ? "True" : "False"));
    if (visibility) {
        bannerView->Show();
    } else {
        bannerView->Hide();
    }
}

AdSize BannerAdBehavior::GetBannerAdSize(ads::BannerAdSize bannerSize) {
    switch (bannerSize) {
        case ads::BannerAdSize::ADAPTIVE_BANNER:
            return AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
                AdSize::FULL_WIDTH);
        case ads::BannerAdSize::SMART_BANNER:
            return AdSize::SmartBanner();
        // Leaves the switch for the return below, which also gives a value outside the enum the
        // plain banner size.
        case ads::BannerAdSize::BANNER:
            break;
    }
    return AdSize::Banner();
}

void BannerAdBehavior::Destroy() {
    if (bannerView == nullptr) {
        return;
    }
    LogUtils::Log(LOG_TAG, "destroy");
    ReleaseAd();
}

// The null check pairs EndAd with a view that existed, so a first Load skips it.
void BannerAdBehavior::ReleaseAd() {
    if (bannerView == nullptr) {
        return;
    }
    bannerView->Destroy();
    bannerView.reset();
    EndAd();
}

}  // namespace gallop::services::ads

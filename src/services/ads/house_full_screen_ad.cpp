/*
 * Carries one full-screen ad from request to close. LoadAd hands the shared ad to the network,
 * Show turns a loaded creative into a card on the network's host, and the card's callbacks come
 * back here to end the show and reach the listener. The network is held weakly, so it is locked
 * and checked before use.
 */
#include "services/ads/house_full_screen_ad.h"

#include "engine/scene/scene_object.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_host.h"
#include "services/ads/house_ad_network.h"
#include "services/ads/house_full_screen_card.h"

namespace gallop::services::ads {

HouseFullScreenAd::HouseFullScreenAd(std::weak_ptr<HouseAdNetwork> owner, AdFormat format,
                                     const std::string& adUnitId)
    : network(std::move(owner)), ad(std::make_shared<HouseAd>(format, adUnitId)) {}

HouseFullScreenAd::~HouseFullScreenAd() {
    Destroy();
}

void HouseFullScreenAd::SetCallbacks(HouseAd::LoadCallbacks load, ShowCallbacks show) {
    ad->SetCallbacks(std::move(load));
    if (!destroyed) {
        callbacks = std::move(show);
    }
}

void HouseFullScreenAd::LoadAd() {
    if (const std::shared_ptr<HouseAdNetwork> live = network.lock()) {
        live->RequestLoad(ad);
    }
}

void HouseFullScreenAd::Show() {
    const std::shared_ptr<HouseAdNetwork> live = network.lock();
    const std::optional<std::size_t> creative = ad->Creative();
    // BeginShow stands last, so a missing network or an unusable creative index fails before the
    // ad is marked as being shown.
    if (live == nullptr || !creative || *creative >= HouseAdCreative::Catalogue().size() ||
        !ad->BeginShow()) {
        if (callbacks.OnFailedToShow) {
            callbacks.OnFailedToShow(
                {AdError::ErrorCode::NOT_READY,
                 "The ad is not ready: it has not loaded, or it was shown already."});
        }
        return;
    }
    const HouseAdNetwork::Options& options = live->GetOptions();
    const bool rewarded = ad->Format() == AdFormat::REWARDED;
    HouseFullScreenCard& shown = live->Host().ShowCard(
        HouseAdCreative::Catalogue()[*creative],
        rewarded ? HouseFullScreenCard::Mode::REWARDED : HouseFullScreenCard::Mode::INTERSTITIAL,
        options.CloseButtonDelaySeconds, options.RewardSeconds);
    // The card never outlives this ad: Destroy takes it down first.
    shown.SetCallbacks({[this] { OnCardClosed(); }, [this] { OnCardRewardEarned(); }});
    card = engine::Ref<HouseFullScreenCard>(shown);
    if (callbacks.OnOpened) {
        callbacks.OnOpened();
    }
}

void HouseFullScreenAd::Destroy() {
    if (destroyed) {
        return;
    }
    // Set first, so a second call, such as the destructor's after an explicit Destroy, does
    // nothing and SetCallbacks no longer stores show callbacks.
    destroyed = true;
    ad->Destroy();
    callbacks = {};
    TakeDownCard();
}

HouseFullScreenCard* HouseFullScreenAd::Card() const {
    return card.Get();
}

void HouseFullScreenAd::TakeDownCard() {
    if (HouseFullScreenCard* shown = card.Get()) {
        // The card's callbacks capture this object, so they are dropped before the card's scene
        // object is destroyed.
        shown->Detach();
        engine::SceneObject::Destroy(&shown->Object());
    }
    card.Reset();
}

void HouseFullScreenAd::OnCardClosed() {
    ad->EndShow();
    TakeDownCard();
    if (callbacks.OnClosed) {
        // Runs from a copy: the listener may call Destroy, which empties callbacks while the
        // function is still executing. The card is already down by then, so Card() gives null.
        const std::function<void()> closed = callbacks.OnClosed;
        closed();
    }
}

void HouseFullScreenAd::OnCardRewardEarned() {
    const std::shared_ptr<HouseAdNetwork> live = network.lock();
    if (live != nullptr && callbacks.OnRewardEarned) {
        callbacks.OnRewardEarned(live->GetOptions().RewardGranted);
    }
}

}  // namespace gallop::services::ads

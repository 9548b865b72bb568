/*
 * Connects one ad to the banner drawn for it by polling. LoadAd passes the ad to the network and
 * Show sets a flag; Sync then compares that flag with the ad's phase and creative, and builds,
 * replaces, places or hides the banner. An answer arriving on the server's thread thus changes the
 * ad, while the drawing waits for the next Sync.
 */
#include "services/ads/house_banner_view.h"

#include "engine/scene/scene_object.h"
#include "services/ads/house_ad.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_host.h"
#include "services/ads/house_ad_network.h"
#include "services/ads/house_banner.h"

namespace gallop::services::ads {

HouseBannerView::HouseBannerView(std::weak_ptr<HouseAdNetwork> owner, const std::string& adUnitId,
                                 AdSize size, AdPosition position)
    : network(std::move(owner)),
      ad(std::make_shared<HouseAd>(AdFormat::BANNER, adUnitId)),
      size(size),
      position(position) {
    if (const std::shared_ptr<HouseAdNetwork> live = network.lock()) {
        HouseAdHost& made = live->Host();
        made.AddBanner(*this);
        host = engine::Ref<HouseAdHost>(made);
    }
}

HouseBannerView::~HouseBannerView() {
    Destroy();
}

void HouseBannerView::SetListener(Listener listener) {
    ad->SetCallbacks({std::move(listener.OnAdLoaded), std::move(listener.OnAdFailedToLoad)});
}

void HouseBannerView::LoadAd() {
    if (const std::shared_ptr<HouseAdNetwork> live = network.lock()) {
        live->RequestLoad(ad);
    }
}

// Nothing appears until a Sync finds the ad loaded, whereas Hide takes effect at once.
void HouseBannerView::Show() {
    shown = true;
}

void HouseBannerView::Hide() {
    shown = false;
    if (HouseBanner* drawn = banner.Get()) {
        drawn->Object().SetActive(false);
    }
}

void HouseBannerView::Destroy() {
    if (destroyed) {
        return;
    }
    // Set first, so the destructor does nothing more after an explicit Destroy.
    destroyed = true;
    ad->Destroy();
    if (HouseAdHost* owner = host.Get()) {
        // The host keeps plain pointers to its views, so this one must leave the list before it is
        // gone.
        owner->RemoveBanner(*this);
    }
    if (HouseBanner* drawn = banner.Get()) {
        engine::SceneObject::Destroy(&drawn->Object());
    }
    banner.Reset();
}

void HouseBannerView::Sync(HouseAdHost& owner) {
    const std::optional<std::size_t> creative = ad->Creative();
    const bool display = !destroyed && shown && ad->GetPhase() == HouseAd::Phase::LOADED &&
                         creative && *creative < HouseAdCreative::Catalogue().size();
    HouseBanner* drawn = banner.Get();
    if (!display) {
        if (drawn != nullptr) {
            drawn->Object().SetActive(false);
        }
        return;
    }
    const HouseAdCreative& chosen = HouseAdCreative::Catalogue()[*creative];
    // A reload that picks another creative replaces the banner; the same id keeps the existing
    // object.
    if (drawn == nullptr || drawn->CreativeId() != chosen.Id) {
        if (drawn != nullptr) {
            engine::SceneObject::Destroy(&drawn->Object());
        }
        engine::SceneObject* area = owner.BannerArea();
        if (area == nullptr) {
            return;
        }
        drawn = &HouseBanner::Create(*area, chosen);
        banner = engine::Ref<HouseBanner>(drawn);
    }
    drawn->Object().SetActive(true);
    // Placed at each Sync while displayed, so the banner follows a change in the area's size.
    drawn->Place(size, position, owner.BannerAreaSize());
}

// Gives null for a banner that exists but is inactive, whether by itself or through a parent.
HouseBanner* HouseBannerView::Displayed() const {
    HouseBanner* drawn = banner.Get();
    return drawn != nullptr && drawn->Object().ActiveInHierarchy() ? drawn : nullptr;
}

}  // namespace gallop::services::ads

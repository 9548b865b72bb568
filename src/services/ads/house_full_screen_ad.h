#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "services/ads/ad_error.h"
#include "services/ads/ad_format.h"
#include "services/ads/house_ad.h"
#include "services/ads/reward.h"

namespace gallop::services::ads {

class HouseAdNetwork;
class HouseFullScreenCard;

// What the house network's interstitial and rewarded ads share: an ad loaded by the server
// and, once shown, a full-screen card on the host. The show callbacks come on the main thread,
// from inside Show and from the card's close button.
class HouseFullScreenAd {
  public:
    struct ShowCallbacks {
        std::function<void()> OnOpened;
        std::function<void(const AdError&)> OnFailedToShow;
        std::function<void(const Reward&)> OnRewardEarned;
        std::function<void()> OnClosed;
    };

    HouseFullScreenAd(std::weak_ptr<HouseAdNetwork> network, AdFormat format,
                      const std::string& adUnitId);
    HouseFullScreenAd(const HouseFullScreenAd&) = delete;
    HouseFullScreenAd& operator=(const HouseFullScreenAd&) = delete;
    ~HouseFullScreenAd();

    void SetCallbacks(HouseAd::LoadCallbacks load, ShowCallbacks show);
    void LoadAd();
    bool IsLoaded() const { return ad->IsLoaded(); }
    void Show();
    void Destroy();

    // The card on screen, or null.
    HouseFullScreenCard* Card() const;

  private:
    void TakeDownCard();
    void OnCardClosed();
    void OnCardRewardEarned();

    std::weak_ptr<HouseAdNetwork> network;
    std::shared_ptr<HouseAd> ad;
    ShowCallbacks callbacks;
    engine::Ref<HouseFullScreenCard> card;
    bool destroyed = false;
};

}  // namespace gallop::services::ads

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "services/ads/house_full_screen_card.h"

namespace gallop::engine::ui {
class CanvasScaler;
class EventSystem;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::services::ads {

class HouseAdNetwork;
class HouseBannerView;
struct HouseAdCreative;

// Where the house network draws, kept across scene loads like a platform's ad views: a banner
// canvas in dp (BannerCanvas) and a full-screen canvas at the game's reference resolution
// (CardCanvas), both above the game's own canvases and inside the safe area. Each frame it
// moves the network's server clock to the app's real time, then shows or hides the banners
// their views ask for and fits the cards to the screen.
class HouseAdHost : public engine::Component {
  public:
    static constexpr const char* OBJECT_NAME = "HouseAds";
    static constexpr int BANNER_SORTING_ORDER = 900;
    static constexpr int CARD_SORTING_ORDER = 1000;
    // A window is treated as a phone at least this many dp across its short side, so a
    // desktop's banner is as legible as a phone's.
    static constexpr float MINIMUM_SHORT_SIDE_DP = 360.0f;

    // Makes the host in the current app, kept across scene loads.
    static HouseAdHost& Create(std::weak_ptr<HouseAdNetwork> network);
    explicit HouseAdHost(std::weak_ptr<HouseAdNetwork> network) : network(std::move(network)) {}

    void AddBanner(HouseBannerView& view);
    void RemoveBanner(const HouseBannerView& view);
    // The parent of the banners: the banner canvas's safe area, in dp.
    engine::SceneObject* BannerArea() const;
    glm::vec2 BannerAreaSize() const { return bannerAreaSize; }
    // A card on the full-screen canvas. While a card is up and the app has no event system of
    // its own, the host lends one, so the card's close button can be pressed.
    HouseFullScreenCard& ShowCard(const HouseAdCreative& creative, HouseFullScreenCard::Mode mode,
                                  double closeButtonDelay, double rewardSeconds);
    std::vector<HouseFullScreenCard*> Cards() const;

    // Screen pixels per dp of the current app's screen.
    static float PixelsPerDp();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void LayOut();

    std::weak_ptr<HouseAdNetwork> network;
    engine::Ref<engine::ui::CanvasScaler> bannerScaler;
    engine::Ref<engine::ui::CanvasScaler> cardScaler;
    engine::Ref<engine::ui::RectTransform> bannerArea;
    engine::Ref<engine::ui::RectTransform> cardArea;
    engine::Ref<engine::ui::EventSystem> lentEventSystem;
    glm::vec2 bannerAreaSize{0.0f};
    engine::Rect cardSafeArea;
    std::vector<HouseBannerView*> banners;
    std::vector<engine::Ref<HouseFullScreenCard>> cards;
};

}  // namespace gallop::services::ads

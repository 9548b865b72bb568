/*
 * Puts the house network's ads on screen from one object that outlives scene loads, with a canvas
 * for banners and another for full-screen cards. Each Update advances the network, recomputes the
 * layout from the current screen, then syncs the banners and places the live cards. Banners are
 * plain pointers that are added and removed by call, while cards are held by engine refs and leave
 * the list once they are gone.
 */
#include "services/ads/house_ad_host.h"

#include <algorithm>

#include "engine/app/screen.h"
#include "engine/app/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "services/ads/house_ad_network.h"
#include "services/ads/house_banner_view.h"

namespace gallop::services::ads {

using engine::ui::CanvasDef;
using engine::ui::CanvasScaler;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::RectTransform;
using engine::ui::Widgets;

HouseAdHost& HouseAdHost::Create(std::weak_ptr<HouseAdNetwork> network) {
    engine::SceneObject& object = engine::SceneObject::Create(OBJECT_NAME);
    engine::SceneObject::KeepAcrossLoads(&object);
    return object.AddComponent<HouseAdHost>(std::move(network));
}

void HouseAdHost::Awake() {
    engine::SceneObject& bannerCanvas = Widgets::Create(
        CanvasDef{.name = "BannerCanvas",
                  .sortingOrder = BANNER_SORTING_ORDER,
                  .children = {RectDef{.name = "SafeArea", .rect = Placement::Fill()}},
                  .setup =
                      [](engine::SceneObject& canvas) {
                          // In dp: LayOut follows the screen's density.
                          canvas.GetComponent<CanvasScaler>()->SetScaleMode(
                              CanvasScaler::ScaleMode::CONSTANT_PIXEL_SIZE);
                      }},
        &Object());
    bannerScaler = engine::Ref<CanvasScaler>(Widgets::Get<CanvasScaler>(bannerCanvas, ""));
    bannerArea = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(bannerCanvas, "SafeArea"));

    // As the game's screens: mostly by height, so a landscape window keeps the card on screen.
    engine::SceneObject& cardCanvas = Widgets::Create(
        CanvasDef{.name = "CardCanvas",
                  .matchWidthOrHeight = 0.75f,
                  .sortingOrder = CARD_SORTING_ORDER,
                  .children = {RectDef{.name = "Cards", .rect = Placement::Fill()}}},
        &Object());
    cardScaler = engine::Ref<CanvasScaler>(Widgets::Get<CanvasScaler>(cardCanvas, ""));
    cardArea = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(cardCanvas, "Cards"));
    // Needs the refs stored above, and gives the banner and card areas their values before the
    // first Update.
    LayOut();
}

// Takes the largest of the density over 160, the scale that holds the short side to at most
// MINIMUM_SHORT_SIDE_DP dp, and 0.25. A 480 dpi screen gives at least 3. If the density reads 0,
// the other two terms keep the result above zero, which matters because LayOut divides by it.
float HouseAdHost::PixelsPerDp() {
    const float shortSide =
        static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height()));
    return std::max({engine::Screen::Dpi() / 160.0f, shortSide / MINIMUM_SHORT_SIDE_DP, 0.25f});
}

void HouseAdHost::LayOut() {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const engine::Rect safe = engine::Screen::SafeArea();
    const float right = width - safe.x - safe.width;
    const float top = height - safe.y - safe.height;

    const float dp = PixelsPerDp();
    if (CanvasScaler* scaler = bannerScaler.Get()) {
        scaler->SetScaleFactor(dp);
    }
    if (RectTransform* area = bannerArea.Get()) {
        area->SetOffsetMin({safe.x / dp, safe.y / dp});
        // The far edges move inward by negative offsets. On a screen 1000 px wide with safe.x 40
        // and safe.width 900, right is 60, and at 2 px per dp the offset is -30.
        area->SetOffsetMax({-right / dp, -top / dp});
    }
    bannerAreaSize = {safe.width / dp, safe.height / dp};

    // The card canvas has its own scale, so its safe area is divided by that factor and not by dp.
    const float units = cardScaler ? cardScaler->ComputeScaleFactor({width, height}) : 1.0f;
    cardSafeArea = {safe.x / units, safe.y / units, safe.width / units, safe.height / units};
}

void HouseAdHost::Update() {
    // The lock keeps the network alive during Advance; the host holds it weakly and so does not
    // prolong its life otherwise.
    if (const std::shared_ptr<HouseAdNetwork> owner = network.lock()) {
        owner->Advance(engine::Time::UnscaledTime());
    }
    LayOut();
    // A copy: a view's sync never changes the list, but a destroyed host must not matter.
    const std::vector<HouseBannerView*> views = banners;
    for (HouseBannerView* view : views) {
        view->Sync(*this);
    }
    // Refs to destroyed cards go first, because the loop below uses each one without a check.
    std::erase_if(cards, [](const engine::Ref<HouseFullScreenCard>& card) { return !card; });
    for (const auto& card : cards) {
        card->Place(cardSafeArea);
    }
    // Only the event system added by ShowCard is removed, and not before the last card has gone.
    if (cards.empty() && lentEventSystem) {
        engine::SceneObject::Destroy(lentEventSystem.Get());
        lentEventSystem.Reset();
    }
}

void HouseAdHost::AddBanner(HouseBannerView& view) {
    // A view added twice is listed once, so it syncs once a frame.
    if (std::find(banners.begin(), banners.end(), &view) == banners.end()) {
        banners.push_back(&view);
    }
}

void HouseAdHost::RemoveBanner(const HouseBannerView& view) {
    // Matches by address and does nothing for an unlisted view. A view must be removed before it
    // dies, or Update would call through a dangling pointer.
    std::erase(banners, &view);
}

engine::SceneObject* HouseAdHost::BannerArea() const {
    RectTransform* area = bannerArea.Get();
    return area != nullptr ? &area->Object() : nullptr;
}

HouseFullScreenCard& HouseAdHost::ShowCard(const HouseAdCreative& creative,
                                           HouseFullScreenCard::Mode mode, double closeButtonDelay,
                                           double rewardSeconds) {
    RectTransform* area = cardArea.Get();
    engine::SceneObject& parent = area != nullptr ? area->Object() : Object();
    // Cards need an event system for input, so one is added only where none is current.
    if (engine::ui::EventSystem::Current() == nullptr) {
        lentEventSystem =
            engine::Ref<engine::ui::EventSystem>(parent.AddComponent<engine::ui::EventSystem>());
    }
    HouseFullScreenCard& card =
        HouseFullScreenCard::Create(parent, creative, mode, closeButtonDelay, rewardSeconds);
    // Places the card at once with fresh numbers instead of leaving it unplaced until the next
    // Update.
    LayOut();
    card.Place(cardSafeArea);
    cards.emplace_back(card);
    return card;
}

std::vector<HouseFullScreenCard*> HouseAdHost::Cards() const {
    std::vector<HouseFullScreenCard*> shown;
    for (const auto& card : cards) {
        if (HouseFullScreenCard* live = card.Get()) {
            shown.push_back(live);
        }
    }
    return shown;
}

}  // namespace gallop::services::ads

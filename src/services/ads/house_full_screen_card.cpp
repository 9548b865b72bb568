/*
 * Builds a house creative's widget tree under a new scene object and then runs it frame by frame.
 * Create builds the tree, adds the component and finds the parts again by name, so the names in
 * both halves must agree. Place picks the upright or wide layout and computes the scale, which
 * Update applies along with the fades, the pop, the close button's delay and the reward count. One
 * clock, elapsed, drives these timed steps. Closing and earning the reward are reported through
 * callbacks, which the owner sets after Create returns.
 */
#include "services/ads/house_full_screen_card.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/app/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/easing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_palette.h"
#include "services/ads/house_ad_widgets.h"

namespace gallop::services::ads {

using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasGroup;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::LocalizedText;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;

namespace {

constexpr const char* PANEL = "Sprites/Panel";
constexpr float INSET = 32.0f;
// Only the upright card uses this height, and only the wide card uses the width below; the
// header's other dimension stretches with the card.
constexpr float HEADER_HEIGHT = 520.0f;
constexpr float HEADER_WIDTH = 620.0f;
constexpr float HORSE_SIZE = 180.0f;
constexpr float HORSE_GAP = 28.0f;
// At least the 88-unit touch target.
constexpr float CLOSE_SIZE = 96.0f;
constexpr float TITLE_HEIGHT = 150.0f;
constexpr float BODY_HEIGHT = 240.0f;
constexpr float STATUS_HEIGHT = 64.0f;

// Places a rectangle by its anchors and its corners' offsets from them.
void Box(RectTransform& rect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
         glm::vec2 offsetMax) {
    // The offsets are measured from the anchors, so those are set first. Y grows upwards, which is
    // why distances down from a top anchor are passed as negatives.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

// One bar of the close button's cross.
ImageDef CrossBar(const char* name, float degrees) {
    return {.name = name,
            .rect = {.size = {52.0f, 9.0f}},
            .color = HouseAdPalette::WHITE,
            .setup = [degrees](engine::SceneObject& bar) {
                bar.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
            }};
}

}  // namespace

// The card comes back without callbacks and laid out upright; Place must still centre and scale
// it. A rewarded card ignores closeButtonDelay, and an interstitial stores rewardSeconds but never
// acts on it.
HouseFullScreenCard& HouseFullScreenCard::Create(engine::SceneObject& parent,
                                                 const HouseAdCreative& creative, Mode mode,
                                                 double closeButtonDelay, double rewardSeconds) {
    const bool rewarded = mode == Mode::REWARDED;
    engine::SceneObject& root =
        engine::SceneObject::Create(rewarded ? "HouseRewarded" : "HouseInterstitial", &parent);
    const auto panel = HouseAdWidgets::FindSprite(PANEL);
    std::vector<WidgetDef> horses;
    for (const core::TeamEnum team : creative.Horses) {
        horses.push_back(
            ImageDef{.name = "Horse_" + std::string(core::ToString(team)),
                     .rect = {.size = {HORSE_SIZE, HORSE_SIZE}},
                     .sprite = HouseAdWidgets::FindSprite(HouseAdWidgets::HorseHeadSprite(team))});
    }
    // LayOut moves only the parts kept in the horses refs, so the badge stays at the top-left
    // place given here in both layouts.
    horses.push_back(ImageDef{
        .name = "Badge",
        .rect = {.anchor = Anchor::TOP_LEFT, .position = {24.0f, -24.0f}, .size = {168.0f, 56.0f}},
        .sprite = panel,
        .color = HouseAdPalette::BADGE,
        .type = Image::Type::SLICED,
        .children = {
            TextDef{.name = "Text",
                    .term = HouseAdCreative::BADGE_TERM,
                    .fontSize = 22.0f,
                    .bold = true,
                    .wrap = false},
        }});

    // LayOut places the parts for the card's shape; Place moves the card to the safe area's
    // middle.
    ImageDef card{
        .name = "Card",
        .rect = {.anchor = Anchor::BOTTOM_LEFT, .pivot = glm::vec2{0.5f, 0.5f}},
        .sprite = panel,
        .color = HouseAdPalette::WOOD,
        .type = Image::Type::SLICED,
        .pointerFilter = PointerFilter::STOP,
        .children = {
            ImageDef{.name = "Fill",
                     .rect = Placement::Fill(8.0f),
                     .sprite = panel,
                     .color = HouseAdPalette::CREAM,
                     .type = Image::Type::SLICED},
            ImageDef{.name = "Header",
                     .sprite = panel,
                     .color = HouseAdPalette::Main(creative.Accent),
                     .type = Image::Type::SLICED,
                     .children = std::move(horses)},
            TextDef{.name = "Title",
                    .term = creative.TitleTerm,
                    .fontSize = 56.0f,
                    .bold = true,
                    .color = HouseAdPalette::INK},
            TextDef{.name = "Body",
                    .term = creative.BodyTerm,
                    .fontSize = 40.0f,
                    .color = HouseAdPalette::INK,
                    .alignment = TextAnchor::UPPER_CENTER},
            ButtonDef{.name = "CloseButton",
                      .rect = {.anchor = Anchor::TOP_RIGHT, .size = {CLOSE_SIZE, CLOSE_SIZE}},
                      .sprite = panel,
                      .color = HouseAdPalette::BADGE,
                      .onClick =
                          [&root] {
                              // The component is looked up at the click because it does not exist
                              // yet while the widgets are being built; it is added to root further
                              // down.
                              if (auto* shown = root.GetComponent<HouseFullScreenCard>()) {
                                  shown->Close();
                              }
                          },
                      .group = GroupDef{},
                      .active = false,
                      .children = {CrossBar("Bar1", 45.0f), CrossBar("Bar2", -45.0f)}},
        }};
    // Only a rewarded card gets this line. On an interstitial the status refs stay empty, and
    // LayOut and UpdateCountdown skip them.
    if (rewarded) {
        card.children.push_back(TextDef{.name = "Status",
                                        .term = HouseAdCreative::REWARD_WAIT_TERM,
                                        .fontSize = 28.0f,
                                        .bold = true,
                                        .color = HouseAdPalette::WOOD});
    }
    // The dim is a pointer target over the whole screen: nothing under the ad is tapped.
    Widgets::Build(root, ImageDef{.rect = Placement::Fill(),
                                  .color = HouseAdPalette::DIM,
                                  .pointerFilter = PointerFilter::STOP,
                                  .group = GroupDef{.alpha = 0.0f},
                                  .children = {std::move(card)}});

    auto& self = root.AddComponent<HouseFullScreenCard>();
    self.mode = mode;
    self.creativeId = creative.Id;
    // A negative delay counts as none, and a rewarded card has none whatever is passed: 5 seconds
    // gives 5 for an interstitial and 0 for a rewarded card.
    self.closeButtonDelay = std::max(0.0, rewarded ? 0.0 : closeButtonDelay);
    self.rewardSeconds = rewardSeconds;
    self.group = engine::Ref<CanvasGroup>(Widgets::Get<CanvasGroup>(root, ""));
    self.card = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card"));
    self.header = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card/Header"));
    // The path repeats the names given to the horse images above; a change to one must be made to
    // the other.
    for (const core::TeamEnum team : creative.Horses) {
        self.horses.emplace_back(Widgets::Get<RectTransform>(
            root, "Card/Header/Horse_" + std::string(core::ToString(team))));
    }
    self.title = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card/Title"));
    self.body = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card/Body"));
    if (rewarded) {
        self.statusLine =
            engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card/Status"));
        self.status = engine::Ref<LocalizedText>(Widgets::Get<LocalizedText>(root, "Card/Status"));
    }
    self.close = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Card/CloseButton"));
    self.closeGroup = engine::Ref<CanvasGroup>(Widgets::Get<CanvasGroup>(root, "Card/CloseButton"));
    // Gives the parts their places before the safe area is known. Place lays them out again only
    // if the area turns out to be wide.
    self.LayOut(false);
    // Without a delay the button is made active here, not at the first Update, so Close works as
    // soon as Create returns.
    if (self.closeButtonDelay <= 0.0) {
        self.Reveal();
    }
    // Fills in the SECONDS parameter now, so the status line has its number before the first
    // frame.
    self.UpdateCountdown();
    return self;
}

// Upright: the horses across the top, the texts below. Wide: the horses on the left, the
// texts on the right under the close button.
void HouseFullScreenCard::LayOut(bool wide) {
    landscape = wide;
    laidOut = true;
    const glm::vec2 size = wide ? LANDSCAPE_SIZE : PORTRAIT_SIZE;
    if (RectTransform* rect = card.Get()) {
        rect->SetSizeDelta(size);
    }
    const glm::vec2 top{0.0f, 1.0f};
    const glm::vec2 topRight{1.0f, 1.0f};
    const glm::vec2 bottomLeft{0.0f, 0.0f};
    const glm::vec2 bottomRight{1.0f, 0.0f};
    // Where the texts start across, and how far down the title begins.
    const float textLeft = wide ? INSET + HEADER_WIDTH + 48.0f : 48.0f;
    const float titleTop = wide ? 120.0f : INSET + HEADER_HEIGHT + 40.0f;
    if (RectTransform* rect = header.Get()) {
        if (wide) {
            // Wide, the header is a fixed 620 across and stretches down the card: 760 - 2 * 32 =
            // 696 high. Upright, it is a fixed 520 high and stretches across: 920 - 64 = 856.
            Box(*rect, bottomLeft, top, {INSET, INSET}, {INSET + HEADER_WIDTH, -INSET});
        } else {
            Box(*rect, top, topRight, {INSET, -(INSET + HEADER_HEIGHT)}, {-INSET, -INSET});
        }
    }
    // The horses in one row, or in rows of two in the narrow column of the wide card; a little
    // below the middle, clear of the badge.
    const auto count = static_cast<int>(horses.size());
    // The lower bound of 1 keeps the division below valid for a creative without horses. Three
    // horses on the wide card give 2 columns and (3 + 1) / 2 = 2 rows.
    const int columns = wide && count > 2 ? 2 : std::max(count, 1);
    const int rows = (count + columns - 1) / columns;
    const float step = HORSE_SIZE + HORSE_GAP;
    for (int i = 0; i < count; ++i) {
        if (RectTransform* rect = horses[static_cast<std::size_t>(i)].Get()) {
            const int row = i / columns;
            // The last row may be short and is centred by its own count. With three horses in two
            // columns and a step of 208, the first row sits at x -104 and 104, y 80, and the third
            // horse at x 0, y -128.
            const int inRow = std::min(columns, count - row * columns);
            const float x =
                (static_cast<float>(i % columns) - (static_cast<float>(inRow) - 1.0f) * 0.5f) *
                step;
            const float y =
                ((static_cast<float>(rows) - 1.0f) * 0.5f - static_cast<float>(row)) * step - 24.0f;
            rect->SetAnchoredPosition({x, y});
        }
    }
    if (RectTransform* rect = close.Get()) {
        // Upright, the header fills the card's top, so the extra 24 brings the button inside the
        // header's corner.
        const float corner = wide ? INSET : INSET + 24.0f;
        rect->SetAnchoredPosition({-corner, -corner});
    }
    if (RectTransform* rect = title.Get()) {
        Box(*rect, top, topRight, {textLeft, -(titleTop + TITLE_HEIGHT)}, {-48.0f, -titleTop});
    }
    // Upright, the body runs from 592 + 150 + 24 = 766 to 1006 down. The status line is placed
    // from the bottom edge and starts 1036 down, which leaves 30 between them.
    const float bodyTop = titleTop + TITLE_HEIGHT + 24.0f;
    if (RectTransform* rect = body.Get()) {
        Box(*rect, top, topRight, {textLeft + 16.0f, -(bodyTop + BODY_HEIGHT)}, {-64.0f, -bodyTop});
    }
    if (RectTransform* rect = statusLine.Get()) {
        Box(*rect, bottomLeft, bottomRight, {textLeft, 40.0f}, {-48.0f, 40.0f + STATUS_HEIGHT});
    }
}

bool HouseFullScreenCard::Close() {
    // Refuses a call before the button is revealed and any call after the first, so OnClosed runs
    // at most once.
    if (!closeShown || closed) {
        return false;
    }
    closed = true;
    if (callbacks.OnClosed) {
        // The owner's handler calls Detach, which empties callbacks during the call; the copy
        // keeps the running function alive.
        const std::function<void()> onClosed = callbacks.OnClosed;
        onClosed();
    }
    return true;
}

void HouseFullScreenCard::Place(const engine::Rect& safeArea) {
    RectTransform* rect = card.Get();
    if (rect == nullptr) {
        return;
    }
    // A square area counts as upright.
    const bool wide = safeArea.width > safeArea.height;
    if (!laidOut || wide != landscape) {
        LayOut(wide);
    }
    const glm::vec2 size = wide ? LANDSCAPE_SIZE : PORTRAIT_SIZE;
    // The card shrinks to fit but never grows beyond its design size. A 1280 by 720 area gives
    // min(1, 1184 / 1560, 624 / 760), about 0.76.
    fit = std::min({1.0f, (safeArea.width - 2.0f * MARGIN) / size.x,
                    (safeArea.height - 2.0f * MARGIN) / size.y});
    // An area smaller than its margins would give a zero or negative scale, which hides or mirrors
    // the card. The result reaches the transform in the next Update.
    fit = std::max(fit, 0.1f);
    rect->SetAnchoredPosition(
        {safeArea.x + safeArea.width * 0.5f, safeArea.y + safeArea.height * 0.5f});
}

void HouseFullScreenCard::Reveal() {
    closeShown = true;
    // The button's fade counts from this moment; when Create calls Reveal, it is 0 and the button
    // fades in with the card.
    revealedAt = elapsed;
    if (RectTransform* rect = close.Get()) {
        rect->Object().SetActive(true);
    }
}

void HouseFullScreenCard::UpdateCountdown() {
    engine::ui::LocalizedText* line = status.Get();
    if (line == nullptr) {
        return;
    }
    if (rewardEarned) {
        // Update comes here each frame after the reward, so the term is set only when it differs.
        if (line->Term() != HouseAdCreative::REWARD_EARNED_TERM) {
            line->SetTerm(HouseAdCreative::REWARD_EARNED_TERM);
        }
        return;
    }
    // Rounded up, so 0 appears only when the time is up: with 5 seconds to wait, 4.2 elapsed shows
    // 1. As shownSeconds starts at -1, the first call writes a number in any case.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, rewardSeconds - elapsed)));
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        line->SetParameter("SECONDS", std::to_string(seconds));
    }
}

void HouseFullScreenCard::Update() {
    elapsed += engine::Time::UnscaledDeltaTime();
    const auto t = static_cast<float>(elapsed);
    if (engine::ui::CanvasGroup* fade = group.Get()) {
        fade->SetAlpha(std::min(1.0f, t / FADE_SECONDS));
    }
    if (RectTransform* rect = card.Get()) {
        // The card grows from 0.6 of its size and briefly overshoots, as OUT_BACK does.
        // Multiplying by fit each frame also brings in a new scale from Place.
        const float pop =
            0.6f + 0.4f * engine::Easing::Evaluate(engine::Ease::OUT_BACK, t / POP_SECONDS);
        rect->GetTransform().SetLocalScale({fit * pop, fit * pop, 1.0f});
    }
    if (!closeShown && elapsed >= closeButtonDelay) {
        Reveal();
    }
    if (engine::ui::CanvasGroup* fade = closeGroup.Get()) {
        // Before the reveal this runs on the inactive button unseen. Reveal, called just above,
        // sets revealedAt to elapsed, so the visible fade starts from 0.
        fade->SetAlpha(std::min(1.0f, static_cast<float>(elapsed - revealedAt) / FADE_SECONDS));
    }
    // A card closed early can still be updated, so closed is checked to keep it from earning. The
    // flag is set before the callback, which limits the reward to one grant.
    if (mode == Mode::REWARDED && !rewardEarned && !closed && elapsed >= rewardSeconds) {
        rewardEarned = true;
        if (callbacks.OnRewardEarned) {
            const std::function<void()> onReward = callbacks.OnRewardEarned;
            onReward();
        }
    }
    UpdateCountdown();
}

}  // namespace gallop::services::ads

/*
 * Builds a banner's widget tree once, then lays it out as often as asked. Create names the nodes,
 * looks the parts up again by those names and keeps references to them. Place uses those
 * references and derives the sizes of the parts from the banner's height, so it has to follow
 * Create before the banner has its proper shape.
 */
#include "services/ads/house_banner.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_palette.h"
#include "services/ads/house_ad_widgets.h"

namespace gallop::services::ads {

using engine::ui::Anchor;
using engine::ui::ColumnDef;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RectTransform;
using engine::ui::SizingDef;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::Widgets;

namespace {

// Gives a point in fractions of the parent, with y pointing up, which Place uses as both anchor
// and pivot. TOP is the middle of the upper edge, {0.5, 1}. CENTER, and any value not listed,
// gives the middle.
glm::vec2 AnchorPoint(AdPosition position) {
    switch (position) {
        case AdPosition::TOP:
            return {0.5f, 1.0f};
        case AdPosition::BOTTOM:
            return {0.5f, 0.0f};
        case AdPosition::TOP_LEFT:
            return {0.0f, 1.0f};
        case AdPosition::TOP_RIGHT:
            return {1.0f, 1.0f};
        case AdPosition::BOTTOM_LEFT:
            return {0.0f, 0.0f};
        case AdPosition::BOTTOM_RIGHT:
            return {1.0f, 0.0f};
        case AdPosition::CENTER:
            break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

HouseBanner& HouseBanner::Create(engine::SceneObject& parent, const HouseAdCreative& creative) {
    const engine::Color ink = HouseAdPalette::OnMain(creative.Accent);
    // Only the first horse listed is drawn, and a creative without horses shows the head of its
    // accent team. The background and text colours follow the accent either way.
    const core::TeamEnum horse = creative.Horses.empty() ? creative.Accent : creative.Horses[0];
    // The title sits on the middle line and the tagline hangs from it; Place sizes the parts.
    const SizingDef half{.minHeight = 0.0f, .preferredHeight = 0.0f, .flexibleHeight = 1.0f};
    // The font sizes given in this tree hold only until Place sets them from the banner's height.
    engine::SceneObject& root =
        Widgets::Create(ImageDef{.name = "HouseBanner_" + creative.Id,
                                 .color = HouseAdPalette::Main(creative.Accent),
                                 // A banner takes the taps on its own strip, as a real one does.
                                 .pointerFilter = PointerFilter::STOP,
                                 .children =
                                     {
                                         ImageDef{.name = "Icon",
                                                  .rect = {.anchor = Anchor::LEFT},
                                                  .sprite = HouseAdWidgets::FindSprite(
                                                      HouseAdWidgets::HorseHeadSprite(horse))},
                                         RectDef{.name = "Words",
                                                 .rect = Placement::Fill(),
                                                 .layout = ColumnDef{},
                                                 .children =
                                                     {
                                                         TextDef{
                                                             .name = "Title", .term = creative.TitleTerm, .fontSize = 15.0f, .bold = true, .color = ink, .alignment = TextAnchor::LOWER_LEFT, .wrap = false, .sizing = half},
                                                         TextDef{.name = "Tagline",
                                                                 .term = creative.TaglineTerm,
                                                                 .fontSize = 11.0f,
                                                                 .color = ink,
                                                                 .alignment =
                                                                     TextAnchor::UPPER_LEFT,
                                                                 .wrap = false,
                                                                 .sizing = half},
                                                     }},
                                         ImageDef{
                                             .name = "Badge",
                                             .rect = {.anchor = Anchor::TOP_RIGHT},
                                             .color = HouseAdPalette::BADGE,
                                             .children =
                                                 {
                                                     TextDef{.name = "Text",
                                                             .term = HouseAdCreative::BADGE_TERM,
                                                             .fontSize = 9.0f,
                                                             .bold = true,
                                                             .wrap = false},
                                                 }},
                                     }},
                        &parent);
    auto& banner = root.AddComponent<HouseBanner>();
    // HouseBannerView::Sync compares this id with the chosen creative's to decide whether the
    // banner can be kept or must be rebuilt.
    banner.creativeId = creative.Id;
    // These paths must match the node names in the tree above, with nested parts reached through
    // their parent, as in "Words/Title". Renaming or moving a node there means changing its path
    // here.
    banner.icon = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Icon"));
    banner.words = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Words"));
    banner.badge = engine::Ref<RectTransform>(Widgets::Get<RectTransform>(root, "Badge"));
    banner.title = engine::Ref<Text>(Widgets::Get<Text>(root, "Words/Title"));
    banner.tagline = engine::Ref<Text>(Widgets::Get<Text>(root, "Words/Tagline"));
    banner.badgeText = engine::Ref<Text>(Widgets::Get<Text>(root, "Badge/Text"));
    return banner;
}

// Can be called every frame: each value is set outright from the arguments and the badge's text,
// so nothing builds up from one call to the next.
void HouseBanner::Place(const AdSize& size, AdPosition position, glm::vec2 area) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 dp = size.Resolve(area);
    const glm::vec2 anchor = AnchorPoint(position);
    // With both anchors on one point, the size delta is the banner's full size. With the pivot on
    // that point too, a zero offset puts the banner flush with its edge or corner: for
    // BOTTOM_RIGHT, its lower right corner lies on the area's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(dp);

    // Everything scales with the height: 32 dp (a short screen's smart banner) up to 90.
    const float height = dp.y;
    // The margin is a tenth of the height but at least 3 dp, and the icon is a square filling what
    // is left between two margins. A height of 50 gives a margin of 5 and an icon of 40; a height
    // of 20 gives 3 and 14.
    const float pad = std::max(3.0f, height * 0.1f);
    const float side = height - 2.0f * pad;
    if (RectTransform* i = icon.Get()) {
        i->SetAnchoredPosition({pad, 0.0f});
        i->SetSizeDelta({side, side});
    }
    // The badge fits its word, which is longer in some languages.
    const float badgeHeight = std::clamp(height * 0.28f, 11.0f, 18.0f);
    float badgeWidth = badgeHeight * 2.0f;
    if (Text* t = badgeText.Get()) {
        // The font size must be set before the width is measured, as the preferred width depends
        // on it. At a height of 50 the badge is 14 high and at least 28 wide; a word 30 wide
        // widens it to 30 + 8.4 = 38.4.
        t->SetFontSize(badgeHeight * 0.62f);
        badgeWidth = std::max(badgeWidth, t->PreferredWidth() + badgeHeight * 0.6f);
    }
    if (RectTransform* b = badge.Get()) {
        b->SetSizeDelta({badgeWidth, badgeHeight});
    }
    if (RectTransform* w = words.Get()) {
        // The words fill the banner, so these offsets are insets from its lower left and upper
        // right corners, which is why the second pair is negative. At 320 by 50 with a badge 28
        // wide, 50 is kept free on the left for the icon and 33 on the right for the badge,
        // leaving 237 for the text.
        w->SetOffsetMin({pad + side + pad, pad});
        w->SetOffsetMax({-(badgeWidth + pad), -pad});
    }
    if (Text* t = title.Get()) {
        // The limits keep the text legible on low banners and modest on tall ones. A height of 50
        // gives a title of 15 and a tagline of 11, 32 gives the lower limits of 11 and 9, and 90
        // the upper limits of 22 and 16.
        t->SetFontSize(std::clamp(height * 0.3f, 11.0f, 22.0f));
    }
    if (Text* t = tagline.Get()) {
        t->SetFontSize(std::clamp(height * 0.22f, 9.0f, 16.0f));
    }
}

}  // namespace gallop::services::ads

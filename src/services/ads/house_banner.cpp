#include "services/ads/house_banner.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_palette.h"
#include "services/ads/house_ad_widgets.h"

namespace gallop::services::ads {

using engine::ui::RectTransform;
using engine::ui::TextAnchor;

namespace {

glm::vec2 Anchor(AdPosition position) {
    switch (position) {
        case AdPosition::TOP: return {0.5f, 1.0f};
        case AdPosition::BOTTOM: return {0.5f, 0.0f};
        case AdPosition::TOP_LEFT: return {0.0f, 1.0f};
        case AdPosition::TOP_RIGHT: return {1.0f, 1.0f};
        case AdPosition::BOTTOM_LEFT: return {0.0f, 0.0f};
        case AdPosition::BOTTOM_RIGHT: return {1.0f, 0.0f};
        case AdPosition::CENTER: break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

HouseBanner& HouseBanner::Create(engine::SceneObject& parent, const HouseAdCreative& creative) {
    RectTransform& root = HouseAdWidgets::Element(parent, "HouseBanner_" + creative.Id);
    // A banner takes the taps on its own strip, as a real one does.
    HouseAdWidgets::Fill(root, HouseAdPalette::Main(creative.Accent))
        .SetPointerFilter(engine::ui::PointerFilter::STOP);
    auto& banner = root.Object().AddComponent<HouseBanner>();
    banner.creativeId = creative.Id;
    const engine::Color ink = HouseAdPalette::OnMain(creative.Accent);

    RectTransform& icon = HouseAdWidgets::Element(root.Object(), "Icon");
    icon.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    icon.SetPivot({0.0f, 0.5f});
    const core::TeamEnum horse = creative.Horses.empty() ? creative.Accent : creative.Horses[0];
    HouseAdWidgets::Fill(icon, HouseAdPalette::WHITE, HouseAdWidgets::HorseHeadSprite(horse));
    banner.icon = engine::Ref<RectTransform>(icon);

    RectTransform& words = HouseAdWidgets::Element(root.Object(), "Words");
    words.Stretch();
    banner.words = engine::Ref<RectTransform>(words);
    RectTransform& title = HouseAdWidgets::Element(words.Object(), "Title");
    title.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    title.SetOffsetMin({0.0f, 0.0f});
    title.SetOffsetMax({0.0f, 0.0f});
    banner.title = engine::Ref<engine::ui::Text>(HouseAdWidgets::Label(
        title, creative.TitleTerm, 15.0f, true, ink, TextAnchor::LOWER_LEFT));
    banner.title->SetWrap(false);
    RectTransform& tagline = HouseAdWidgets::Element(words.Object(), "Tagline");
    tagline.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    tagline.SetOffsetMin({0.0f, 0.0f});
    tagline.SetOffsetMax({0.0f, 0.0f});
    banner.tagline = engine::Ref<engine::ui::Text>(HouseAdWidgets::Label(
        tagline, creative.TaglineTerm, 11.0f, false, ink, TextAnchor::UPPER_LEFT));
    banner.tagline->SetWrap(false);

    RectTransform& badge = HouseAdWidgets::Element(root.Object(), "Badge");
    badge.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});
    HouseAdWidgets::Fill(badge, HouseAdPalette::BADGE);
    banner.badge = engine::Ref<RectTransform>(badge);
    RectTransform& badgeWords = HouseAdWidgets::Element(badge.Object(), "Text");
    badgeWords.Stretch();
    banner.badgeText = engine::Ref<engine::ui::Text>(
        HouseAdWidgets::Label(badgeWords, HouseAdCreative::BADGE_TERM, 9.0f, true,
                              HouseAdPalette::WHITE, TextAnchor::MIDDLE_CENTER));
    banner.badgeText->SetWrap(false);
    return banner;
}

void HouseBanner::Place(const AdSize& size, AdPosition position, glm::vec2 area) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 dp = size.Resolve(area);
    const glm::vec2 anchor = Anchor(position);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(dp);

    // Everything scales with the height: 32 dp (a short screen's smart banner) up to 90.
    const float height = dp.y;
    const float pad = std::max(3.0f, height * 0.1f);
    const float side = height - 2.0f * pad;
    if (RectTransform* i = icon.Get()) {
        i->SetAnchoredPosition({pad, 0.0f});
        i->SetSizeDelta({side, side});
    }
    // The badge fits its word, which is longer in some languages.
    const float badgeHeight = std::clamp(height * 0.28f, 11.0f, 18.0f);
    float badgeWidth = badgeHeight * 2.0f;
    if (engine::ui::Text* t = badgeText.Get()) {
        t->SetFontSize(badgeHeight * 0.62f);
        badgeWidth = std::max(badgeWidth, t->PreferredWidth() + badgeHeight * 0.6f);
    }
    if (RectTransform* b = badge.Get()) {
        b->SetSizeDelta({badgeWidth, badgeHeight});
    }
    if (RectTransform* w = words.Get()) {
        w->SetOffsetMin({pad + side + pad, pad});
        w->SetOffsetMax({-(badgeWidth + pad), -pad});
    }
    if (engine::ui::Text* t = title.Get()) {
        t->SetFontSize(std::clamp(height * 0.3f, 11.0f, 22.0f));
    }
    if (engine::ui::Text* t = tagline.Get()) {
        t->SetFontSize(std::clamp(height * 0.22f, 9.0f, 16.0f));
    }
}

}  // namespace gallop::services::ads

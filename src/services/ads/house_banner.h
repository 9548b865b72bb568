#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "services/ads/ad_position.h"
#include "services/ads/ad_size.h"

namespace gallop::engine::ui {
class RectTransform;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::services::ads {

struct HouseAdCreative;

// A house creative drawn as a banner: the team colour, a horse, the title and a short line,
// and the ad badge. It lives under the host's banner canvas, whose units are dp.
class HouseBanner : public engine::Component {
  public:
    static HouseBanner& Create(engine::SceneObject& parent, const HouseAdCreative& creative);

    const std::string& CreativeId() const { return creativeId; }
    // Sizes and places the banner in its parent's rectangle (the safe area, `area` dp across),
    // the text sizes following the banner's height.
    void Place(const AdSize& size, AdPosition position, glm::vec2 area);

  private:
    std::string creativeId;
    engine::Ref<engine::ui::RectTransform> icon;
    engine::Ref<engine::ui::RectTransform> words;
    engine::Ref<engine::ui::RectTransform> badge;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> tagline;
    engine::Ref<engine::ui::Text> badgeText;
};

}  // namespace gallop::services::ads

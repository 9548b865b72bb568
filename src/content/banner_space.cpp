/*
 * Works out the band in screen pixels and converts it to canvas units, keeping no state between
 * frames.
 */
#include "content/banner_space.h"

#include <glm/vec2.hpp>

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/house_ad_host.h"

namespace gallop::content {

void BannerSpace::Start() {
    Apply();
}

void BannerSpace::Update() {
    Apply();
}

void BannerSpace::Apply() {
    auto* rect = Object().GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Object());
    // The scale is a divisor below, so zero must not pass; the offset then stays as it was.
    if (rect == nullptr || canvas == nullptr || canvas->ScaleFactor() <= 0.0f) {
        return;
    }
    const float pixels =
        BANNER_HEIGHT_DP * services::ads::HouseAdHost::PixelsPerDp() + engine::Screen::SafeArea().y;
    // For example, 150 pixels at scale 2 give 75 units.
    rect->SetOffsetMin({rect->OffsetMin().x, pixels / canvas->ScaleFactor()});
}

}  // namespace gallop::content

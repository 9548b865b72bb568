#pragma once

#include "engine/scene/component.h"

namespace gallop::content {

// Keeps the bottom of its rectangle (which fills its parent) clear of the menu's banner, which
// is shown over the rooms: the band is the banner's height (a 50 dp standard banner, at the
// pixels per dp the ad layer draws it with) plus the screen's bottom safe inset, in the units of
// its canvas. Taken again every frame, so a turned phone or a resized window keeps it right.
class BannerSpace : public engine::Component {
  public:
    static constexpr float BANNER_HEIGHT_DP = 50.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Apply();
};

}  // namespace gallop::content

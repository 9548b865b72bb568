#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/pointer_handler.h"

namespace gallop::engine::ui {
class Image;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::game_ui {

// The pages of the first-play tips, side by side in a clipped viewport (this object): a swipe
// turns to the next or previous page, and the dots under them show which one is up. A swipe
// is not a tap, so paging never ends the tips; the tap that does is the game screen's. The
// slide runs in real time: the tips show while the match has not started.
class TooltipsPager : public engine::Component, public engine::ui::PointerHandler {
  public:
    static constexpr float SLIDE_DURATION = 0.25f;
    // A swipe longer than this share of a page turns it.
    static constexpr float TURN_SHARE = 0.2f;

    // Wired by the template: the row holding the pages and one dot per page.
    void SetParts(engine::ui::RectTransform* strip, const std::vector<engine::ui::Image*>& dots);

    int PageCount() const;
    int CurrentPage() const { return page; }
    // Clamped to the pages; animated unless told.
    void ShowPage(int index, bool animate = true);

    engine::Color dotOn{0.18f, 0.52f, 0.86f, 1.0f};
    engine::Color dotOff{0.78f, 0.72f, 0.64f, 1.0f};

    unsigned PointerEvents() const override { return DRAG; }
    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    float PageWidth() const;
    // UI units per screen pixel along x.
    float UnitsPerPixel() const;
    void UpdateDots();

    engine::Ref<engine::ui::RectTransform> strip;
    std::vector<engine::Ref<engine::ui::Image>> dots;
    int page = 0;
    // The strip's place in pages: page 1.5 is halfway between the second and the third.
    float position = 0.0f;
    float dragStart = 0.0f;
    engine::TweenHandle slide;
};

}  // namespace gallop::game_ui

#pragma once

#include <functional>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"

namespace gallop::engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// The show and hide animation of a framework popup: a dimming image behind it and a content
// box (which must carry a group) that pops from PopupContentScaleInit to full size while
// fading in. The hide fades both out over AnimDimBgDuration without scaling. Real time.
class AnimPopupCommon : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "AnimPopupCommon";

    engine::ui::Image* DimBackground() const;
    void SetDimBackground(engine::ui::Image* image);
    engine::ui::RectTransform* ContentRectTrans() const;
    void SetContentRectTrans(engine::ui::RectTransform* rect);
    engine::ui::CanvasGroup* ContentCanvasGroup() const;

    // The hidden start: no dimming, content transparent at its initial scale.
    void Init();
    engine::SequenceHandle AnimShow();
    engine::SequenceHandle AnimHide();

    float PopupContentScaleInit = 0.6f;
    float DimBgAlphaIn = 1.0f;
    float AnimDimBgDuration = 0.08f;
    float AnimScaleContentDuration = 0.25f;
    std::function<void()> OnShowAnimDone;
    std::function<void()> OnHideAnimDone;

  private:
    engine::TweenHandle DimTo(float alpha, float duration);

    engine::Ref<engine::ui::Image> dimBackground;
    engine::Ref<engine::ui::RectTransform> contentRectTrans;
    engine::Ref<engine::ui::CanvasGroup> contentCanvasGroup;
};

}  // namespace gallop::framework::ui

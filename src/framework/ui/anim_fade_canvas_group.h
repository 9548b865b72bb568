#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::framework::ui {

// Fades a group in or out with Animations, and sets its immediate visible or hidden state.
// The animated fade always ends at opacity 1 or 0; fadeInAlpha and fadeOutAlpha are only
// the immediate states. The group keeps its interactable and pointer flags until a fade ends.
class AnimFadeCanvasGroup : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "AnimFadeCanvasGroup";

    static constexpr float DEFAULT_FADE_DURATION = 0.016f;

    engine::ui::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(engine::ui::CanvasGroup* group);

    // Starts the fade; after `delay` seconds (real time) when positive.
    engine::TweenHandle AnimFade(bool visibility, float delay = 0.0f);
    // Interactable and pointer-blocking = visibility, opacity = fadeInAlpha or fadeOutAlpha.
    void SetState(bool visibility);

    float fadeInAlpha = 1.0f;
    float fadeInDuration = DEFAULT_FADE_DURATION;
    std::optional<engine::Ease> easeIn;
    float fadeOutAlpha = 0.0f;
    float fadeOutDuration = DEFAULT_FADE_DURATION;
    std::optional<engine::Ease> easeOut;
    std::function<void()> OnShowAnimDone;
    std::function<void()> OnHideAnimDone;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace gallop::framework::ui

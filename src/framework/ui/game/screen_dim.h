#pragma once

#include <functional>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::framework::ui::game {

// The dimming layer of the game screen. The pointer-blocking flag follows IsShowing at
// once, before any fade ends, so hiding it frees the screen for taps immediately.
class ScreenDim : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "ScreenDim";

    static constexpr float SHOWN_ALPHA = 0.5f;

    engine::ui::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(engine::ui::CanvasGroup* group);

    // Opacity 0.5 when showing, else 0; pointer-blocking = IsShowing.
    void UpdateState();
    // Linear fade to toAlpha over duration (real time), then OnFadeDone (may be empty).
    engine::TweenHandle AnimVisibility(float toAlpha, float duration,
                                       std::function<void()> OnFadeDone = {});

    bool IsShowing = false;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace gallop::framework::ui::game

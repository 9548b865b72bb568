#pragma once

#include <functional>
#include <string_view>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/routine/wait.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::ui {
class Slider;
}

namespace gallop::framework::ui::loading {

// A progress bar over a UI slider (0..1) that eases from value to value. Its tweens run in
// real time, so a load started while the game's time is frozen still moves.
class LoadingBar : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "LoadingBar";
    static constexpr float DEFAULT_STEP_DURATION = 0.08f;

    void SetProgress(float progress);
    float Progress() const;
    // Eases from the slider's value to `to` over stepDuration (or the given duration); the
    // wait ends when the tween completes.
    engine::Wait AnimProgress(float to);
    engine::Wait AnimProgress(float to, float durationSecs);
    // From 0 to 1 over durationSecs after delay seconds, then OnLoadCompleted.
    void AnimProgressToEnd(float delay, float durationSecs, std::function<void()> OnLoadCompleted);

    engine::Ref<engine::ui::Slider> slider;
    float stepDuration = DEFAULT_STEP_DURATION;
    engine::Ease easing = engine::Ease::OUT_QUART;
    engine::VoidEvent OnStart;
    engine::FloatEvent OnProgressUpdated;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::TweenHandle Animate(float from, float to, float durationSecs);

    engine::TweenHandle tween;
};

}  // namespace gallop::framework::ui::loading

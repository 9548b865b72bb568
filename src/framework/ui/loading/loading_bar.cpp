/*
 * Drives a slider through a single tween slot. The animated calls all go through Animate, which
 * replaces the running tween and feeds its values to SetProgress, so the slider and
 * OnProgressUpdated follow the same numbers. AnimProgress wraps that in a wait for routines, while
 * AnimProgressToEnd reports through a callback.
 */
#include "framework/ui/loading/loading_bar.h"

#include <memory>

#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "framework/log_utils.h"

namespace gallop::framework::ui::loading {

void LoadingBar::Start() {
    OnStart.Invoke();
    SetProgress(0.0f);
}

void LoadingBar::OnDestroy() {
    tween.Kill();
}

void LoadingBar::SetProgress(float progress) {
    if (engine::ui::Slider* s = slider.Get()) {
        s->SetValue(progress);
    } else {
        LogUtils::Warning(LOG_TAG, "no slider to show the progress on");
    }
    OnProgressUpdated.Invoke(progress);
}

float LoadingBar::Progress() const {
    const engine::ui::Slider* s = slider.Get();
    // Without a slider the progress reads as 0, so AnimProgress then starts from 0.
    return s != nullptr ? s->Value() : 0.0f;
}

engine::TweenHandle LoadingBar::Animate(float from, float to, float durationSecs) {
    tween.Kill();
    // The tween holds a reference that is checked on each step, so a step after the bar is gone
    // does nothing.
    const engine::Ref<LoadingBar> self(*this);
    tween = engine::Tweens::Virtual(from, to, durationSecs,
                                    [self](float value) {
                                        if (LoadingBar* bar = self.Get()) {
                                            bar->SetProgress(value);
                                        }
                                    })
                .SetEase(easing)
                .SetUnscaled(true);
    return tween;
}

engine::Wait LoadingBar::AnimProgress(float to) {
    return AnimProgress(to, stepDuration);
}

engine::Wait LoadingBar::AnimProgress(float to, float durationSecs) {
    // Shared ownership keeps the flag alive for the tween callbacks and the wait after this method
    // has returned.
    const auto done = std::make_shared<bool>(false);
    // A kill ends the wait too: a newer animation kills this tween, and a routine waiting on it
    // would otherwise never resume.
    Animate(Progress(), to, durationSecs).OnComplete([done] { *done = true; }).OnKill([done] {
        *done = true;
    });
    return engine::Wait::Until([done] { return *done; });
}

void LoadingBar::AnimProgressToEnd(float delay, float durationSecs,
                                   std::function<void()> OnLoadCompleted) {
    Animate(0.0f, 1.0f, durationSecs)
        .SetDelay(delay)
        .OnComplete([callback = std::move(OnLoadCompleted)] {
            if (callback) {
                callback();
            }
        });
}

}  // namespace gallop::framework::ui::loading

/*
 * Keeps the screen alive across scene loads and runs each progress step as two waits in sequence,
 * the bar's animation and then a hold.
 */
#include "framework/ui/loading/screen_loading_determinate.h"

#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/loading/loading_bar.h"

namespace gallop::framework::ui::loading {

void ScreenLoadingDeterminate::Awake() {
    BaseProgressScreen::Awake();
    engine::SceneObject::KeepAcrossLoads(&Object());
}

engine::Routine ScreenLoadingDeterminate::ProgressStep(float toProgress) {
    if (framework::ui::loading::LoadingBar* bar = LoadingBar.Get()) {
        engine::Wait animation = bar->AnimProgress(toProgress);
        co_await animation;
    }
    // The hold also runs without a bar, so a step still takes stepDelayDuration.
    engine::Wait hold = engine::Wait::RealSeconds(stepDelayDuration);
    co_await hold;
}

}  // namespace gallop::framework::ui::loading

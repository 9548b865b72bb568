#pragma once

#include "engine/base/ref.h"
#include "framework/ui/loading/base_progress_screen.h"

namespace gallop::framework::ui::loading {

class LoadingBar;

// A loading screen with a bar: each milestone eases the bar to its value, then holds
// stepDelayDuration (real) seconds so the step can be read.
class ScreenLoadingDeterminate : public BaseProgressScreen {
  public:
    static constexpr float DEFAULT_STEP_DELAY = 0.4f;

    engine::Ref<framework::ui::loading::LoadingBar> LoadingBar;
    float stepDelayDuration = DEFAULT_STEP_DELAY;

  protected:
    void Awake() override;
    engine::Routine ProgressStep(float toProgress) override;
};

}  // namespace gallop::framework::ui::loading

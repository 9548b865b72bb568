#pragma once

#include "framework/ui/loading/base_progress_screen.h"

namespace gallop::framework::ui::loading {

// A loading screen without a bar: each milestone takes progressStepDuration seconds of game
// time while the screen's own animations play.
class ScreenLoadingIndeterminate : public BaseProgressScreen {
  public:
    static constexpr float DEFAULT_STEP_DURATION = 1.0f;

    float progressStepDuration = DEFAULT_STEP_DURATION;

  protected:
    void Awake() override;
    engine::Routine ProgressStep(float toProgress) override;
};

}  // namespace gallop::framework::ui::loading

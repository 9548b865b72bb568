#include "framework/ui/loading/screen_loading_indeterminate.h"

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"

namespace gallop::framework::ui::loading {

void ScreenLoadingIndeterminate::Awake() {
    BaseProgressScreen::Awake();
    engine::SceneObject::KeepAcrossLoads(&Object());
}

engine::Routine ScreenLoadingIndeterminate::ProgressStep(float /*toProgress*/) {
    // Frame by frame: t starts at 0 in this frame and grows by each later frame's step.
    float t = 0.0f;
    while (t < progressStepDuration) {
        co_yield nullptr;
        t += engine::App::Require().GetClock().DeltaTime();
    }
}

}  // namespace gallop::framework::ui::loading

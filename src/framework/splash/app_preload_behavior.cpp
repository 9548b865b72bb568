/*
 * Drives the preload bar and loads the next scene behind it. Load starts a routine that shows a
 * hidden bar and queues three targets; ProgressStep supplies the routine for a target, which moves
 * the bar and then loads the scene or waits. The load is awaited inside the first step, so the
 * fixed-time part begins only after it. Awake has to run first: it computes delayMid and keeps the
 * object across the scene change.
 */
#include "framework/splash/app_preload_behavior.h"

#include <fmt/format.h>

#include <memory>

#include "engine/app/time.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/log_utils.h"
#include "framework/on_screen_component.h"
#include "framework/routine_utils.h"
#include "framework/ui/ui_panel.h"

namespace gallop::framework::splash {

AppPreloadBehavior* AppPreloadBehavior::Instance() {
    return OnScreenComponent<AppPreloadBehavior>::component();
}

void AppPreloadBehavior::SetParts(ui::UIPanel* panel, engine::SceneObject* barObject,
                                  engine::ui::Image* barFill) {
    MenuPanel = engine::Ref<ui::UIPanel>(panel);
    loadingBarObject = engine::Ref<engine::SceneObject>(barObject);
    loadingBarFill = engine::Ref<engine::ui::Image>(barFill);
}

engine::SceneObject* AppPreloadBehavior::LoadingBarObject() const {
    return loadingBarObject.Get();
}

float AppPreloadBehavior::BarProgress() const {
    return loadingBarFill ? loadingBarFill->FillAmount() : 0.0f;
}

void AppPreloadBehavior::SetBarProgress(float progress) {
    if (loadingBarFill) {
        loadingBarFill->SetFillAmount(progress);
    }
}

void AppPreloadBehavior::Awake() {
    BaseProgressScreen::Awake();
    SetBarProgress(0.0f);
    // The function may be unset, hence the test before the call; unset counts as decided and
    // leaves the bar as it is.
    if (IsConsentUndetermined && IsConsentUndetermined() && loadingBarObject) {
        loadingBarObject->SetActive(false);
    }
    // What is left of showDuration after the two bar moves that follow the load and the final
    // wait: 3.0 - 2 x 0.08 - 0.3 = 2.54 s by default. It is computed once, so the durations have
    // to be set before Awake.
    delayMid = showDuration - 2.0f * stepDuration - delayFinal;
    engine::SceneObject::KeepAcrossLoads(&Object());
}

void AppPreloadBehavior::Load() {
    StartRoutine(LoadRoutine(this));
}

engine::Routine AppPreloadBehavior::LoadRoutine(AppPreloadBehavior* self) {
    engine::SceneObject* bar = self->loadingBarObject.Get();
    if (bar != nullptr && !bar->ActiveSelf()) {
        engine::Wait beforeShow = RoutineUtils::WAIT_FOR_FRAMES_20;
        co_await beforeShow;
        // Read again rather than reusing bar, since the object may have been destroyed during the
        // wait.
        if (engine::SceneObject* shown = self->loadingBarObject.Get()) {
            shown->SetActive(true);
        }
        engine::Wait afterShow = RoutineUtils::WAIT_FOR_SECONDS_03;
        co_await afterShow;
    }
    self->QueueProgressTo(LOAD_MILESTONE);
    self->QueueProgressTo(MID_MILESTONE);
    self->QueueProgressToEnd();
}

engine::Routine AppPreloadBehavior::ProgressStep(float toProgress) {
    return Step(this, toProgress);
}

// Moves the bar first, then lets the target's range choose what follows: up to 0.36 loads the
// scene, between 0.36 and 1 waits delayMid, and 1 or more waits delayFinal. A target of 0 or less
// only moves the bar.
engine::Routine AppPreloadBehavior::Step(AppPreloadBehavior* self, float toProgress) {
    engine::Routine move = AnimProgress(self, toProgress);
    co_await std::move(move);
    if (toProgress > 0.0f && toProgress <= LOAD_MILESTONE) {
        engine::Routine load = LoadNextScene(self);
        co_await std::move(load);
    } else if (toProgress > LOAD_MILESTONE && toProgress < 1.0f) {
        engine::Wait mid = RoutineUtils::WaitForSeconds(self->delayMid);
        co_await mid;
    } else if (toProgress >= 1.0f) {
        engine::Wait final = RoutineUtils::WaitForSeconds(self->delayFinal);
        co_await final;
    }
}

engine::Routine AppPreloadBehavior::AnimProgress(AppPreloadBehavior* self, float to) {
    // Shared by the tween's completion and the wait condition below, so the flag lives as long as
    // either of them holds it.
    auto finished = std::make_shared<bool>(false);
    const engine::Ref<AppPreloadBehavior> target(self);
    engine::Tweens::Virtual(self->BarProgress(), to, self->stepDuration,
                            [target](float value) {
                                if (target) {
                                    target->SetBarProgress(value);
                                }
                            })
        .SetEase(engine::Ease::OUT_QUART)
        .SetTarget(&self->Object())
        .OnComplete([finished] { *finished = true; });
    engine::Wait moved = engine::Wait::Until([finished] { return *finished; });
    co_await moved;
}

engine::Routine AppPreloadBehavior::LoadNextScene(AppPreloadBehavior* self) {
    const std::shared_ptr<engine::SceneLoadOperation> operation =
        engine::Scenes::LoadSceneAsync(self->NextScene);
    if (!operation) {
        // Logged by the scene manager; the bar still finishes so the app is not left waiting.
        co_return;
    }
    // Activation is held back until the progress reaches LOADED_PROGRESS; the loop then allows it
    // and goes on frame by frame until the operation is done.
    operation->SetAllowSceneActivation(false);
    float elapsed = 0.0f;
    while (!operation->IsDone()) {
        if (operation->Progress() >= engine::SceneLoadOperation::LOADED_PROGRESS) {
            operation->SetAllowSceneActivation(true);
        }
        engine::Wait frame = engine::Wait::NextFrame();
        co_await frame;
        elapsed += engine::Time::DeltaTime();
    }
    LogUtils::Log(LOG_TAG, fmt::format("Loaded nextScene duration: {0:.2f}s", elapsed));
}

}  // namespace gallop::framework::splash

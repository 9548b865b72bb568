/*
 * Plays a queue of progress milestones as one routine. Awake resets the queue and connects the
 * panel's OnShown to RunProgress, which starts ProgressLoop unless it is already running. The loop
 * takes the milestones in queue order and keeps polling when it runs out, so loaders may queue
 * more at any time while it runs. It ends only once progress has reached 1.
 */
#include "framework/ui/loading/base_progress_screen.h"

#include <fmt/format.h>

#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/on_screen_component.h"
#include "framework/ui/ui_panel.h"

namespace gallop::framework::ui::loading {

BaseProgressScreen* BaseProgressScreen::Instance() {
    return OnScreenComponent<BaseProgressScreen>::component();
}

void BaseProgressScreen::Awake() {
    progressMilestones.clear();
    progressActions.clear();
    currentTargetIdx = 0;
    currentProgress = 0.0f;
    if (UIPanel* panel = MenuPanel.Get()) {
        // The screen shows itself; the loop starts when its fade-in ends.
        panel->autoShowOnStart = true;
        panelShown = panel->OnShown.Connect([this] { RunProgress(); });
    } else {
        LogUtils::Error(LOG_TAG, "'" + Object().Path() + "' has no panel to show");
    }
}

void BaseProgressScreen::QueueProgressTo(float toProgress, Action OnProgressReached) {
    LogUtils::Log(LOG_TAG, fmt::format("QueueProgressTo: {}", toProgress));
    // The two lists share one index, so an entry must be added to both, even when the action is
    // empty.
    progressMilestones.push_back(toProgress);
    progressActions.push_back(std::move(OnProgressReached));
}

float BaseProgressScreen::Draw(float from, float to) {
    // A uniform draw at a resolution far finer than any bar shows.
    constexpr int STEPS = 1 << 20;
    // Next excludes its bound, so STEPS + 1 lets the unit value reach 1. A unit of 0.5 between
    // 0.16 and 0.36 gives 0.26.
    const float unit = static_cast<float>(random.Next(STEPS + 1)) / static_cast<float>(STEPS);
    return from + (to - from) * unit;
}

void BaseProgressScreen::QueueProgressToApproxLowerThird(Action action) {
    QueueProgressTo(Draw(0.16f, 0.36f), std::move(action));
}
void BaseProgressScreen::QueueProgressToApproxMiddle(Action action) {
    QueueProgressTo(Draw(0.4f, 0.7f), std::move(action));
}
void BaseProgressScreen::QueueProgressToApproxHigherThird(Action action) {
    QueueProgressTo(Draw(0.45f, 0.75f), std::move(action));
}
void BaseProgressScreen::QueueProgressToEnd(Action action) {
    QueueProgressTo(1.0f, std::move(action));
}

void BaseProgressScreen::RunProgress() {
    // A second fade-in (the panel shown again) must not start a second loop.
    if (running) {
        return;
    }
    running = true;
    StartRoutine(ProgressLoop(this));
}

engine::Routine BaseProgressScreen::ProgressLoop(BaseProgressScreen* self) {
    while (true) {
        // Tested at the top of a pass, so the action of the final milestone has already run when
        // OnProgressCompleted is raised.
        if (self->currentProgress >= 1.0f) {
            self->running = false;
            self->OnProgressCompleted.Invoke();
            if (UIPanel* panel = self->MenuPanel.Get()) {
                panel->Hide(0.0f);
            }
            co_return;
        }
        if (self->progressMilestones.empty()) {
            // Gives up control until the next resume; without this the loop would spin and nobody
            // could queue a milestone.
            co_yield nullptr;
            continue;
        }
        const float target = self->progressMilestones[self->currentTargetIdx];
        // The last milestone stays selected while nothing newer is queued, and this test keeps its
        // step and action from running again.
        if (target > self->currentProgress) {
            engine::Routine step = self->ProgressStep(target);
            co_await std::move(step);
            // Progress moves only after the step has finished, so CurrentProgress reports the last
            // milestone reached and not the bar's position in between.
            self->currentProgress = target;
            // A copy: the action may queue more milestones, which moves the list.
            const Action action = self->progressActions[self->currentTargetIdx];
            if (action) {
                LogUtils::Log(LOG_TAG,
                              fmt::format("{}: Invoke action at progress {}", LOG_TAG, target));
                action();
            }
        }
        // The index stops at the last entry and so remains valid for both lists; it moves on once
        // another milestone has been queued.
        if (self->currentTargetIdx + 1 < self->progressMilestones.size()) {
            ++self->currentTargetIdx;
        }
        co_yield nullptr;
    }
}

}  // namespace gallop::framework::ui::loading

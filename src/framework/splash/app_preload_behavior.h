#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline scene {
class SceneObject;
}
namespace gallop::engine::ui {
class Image;
}
namespace gallop::framework::ui {
class UIPanel;
}

namespace gallop::framework::splash {

// The preload screen of the first scene: a bar that loads NextScene in the background while it
// fills to 0.36, then fills to 1 over a fixed time, so that from the loaded scene on the screen
// stays showDuration (plus a few frames) whatever the loading took. It is kept across the load:
// the loaded scene finds it with Instance(), listens to OnProgressCompleted and may queue its
// own milestones, which stand behind the preload's own 1.0 and change nothing.
//
// The milestone queue works as every progress screen's does: milestones are reached in queue
// order, one passed over when it is not above the progress already reached (its action not
// run); at 1 the screen raises OnProgressCompleted and fades its panel out.
class AppPreloadBehavior : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "AppPreloadBehavior";
    static constexpr float LOAD_MILESTONE = 0.36f;
    static constexpr float MID_MILESTONE = 0.68f;

    // The one on screen, or null: a scene started without the preload simply goes on.
    static AppPreloadBehavior* Instance();

    // Wired by the template before creation.
    void SetParts(ui::UIPanel* panel, engine::SceneObject* barObject, engine::ui::Image* barFill);
    ui::UIPanel* MenuPanel() const;
    engine::SceneObject* LoadingBarObject() const;
    float BarProgress() const;

    // Starts the load routine: shows the bar if it was hidden, then queues the milestones.
    void Load();
    void QueueProgressTo(float toProgress, std::function<void()> OnProgressReached = {});
    void QueueProgressToEnd(std::function<void()> action = {}) {
        QueueProgressTo(1.0f, std::move(action));
    }
    // Starts the milestone loop (when the panel's fade-in ends).
    void RunProgress();

    float CurrentProgress() const { return currentProgress; }
    const std::vector<float>& ProgressMilestones() const { return progressMilestones; }
    float DelayMid() const { return delayMid; }

    std::string NextScene = "MenuScene";
    float showDuration = 3.0f;
    float delayFinal = 0.3f;
    // Each bar move takes this long.
    float stepDuration = 0.08f;
    // Whether the consent question is still open at creation; the bar then stays hidden until
    // Load. Set by the scene (the consent step is a service this layer does not see).
    std::function<bool()> IsConsentUndetermined;
    engine::VoidEvent OnProgressCompleted;

  protected:
    void Awake() override;

  private:
    static engine::Routine LoadRoutine(AppPreloadBehavior* self);
    static engine::Routine ProgressLoop(AppPreloadBehavior* self);
    static engine::Routine ProgressStep(AppPreloadBehavior* self, float toProgress);
    static engine::Routine AnimProgress(AppPreloadBehavior* self, float to);
    static engine::Routine LoadNextScene(AppPreloadBehavior* self);
    void SetBarProgress(float progress);

    engine::Ref<ui::UIPanel> menuPanel;
    engine::Ref<engine::SceneObject> loadingBarObject;
    engine::Ref<engine::ui::Image> loadingBarFill;
    engine::Connection panelShown;
    std::vector<float> progressMilestones;
    std::vector<std::function<void()>> progressActions;
    std::size_t currentTargetIdx = 0;
    float currentProgress = 0.0f;
    float delayMid = 0.0f;
    bool running = false;
};

}  // namespace gallop::framework::splash

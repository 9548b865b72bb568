#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "framework/ui/loading/base_progress_screen.h"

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

// The preload screen of the first scene: a progress screen whose bar loads NextScene in the
// background while it fills to 0.36, then fills to 1 over a fixed time, so that from the loaded
// scene on the screen stays showDuration (plus a few frames) whatever the loading took. It is
// kept across the load: the loaded scene finds it with Instance() (the progress screens'
// Instance finds it too), listens to OnProgressCompleted and may queue its own milestones,
// which stand behind the preload's own 1.0 and change nothing.
class AppPreloadBehavior : public ui::loading::BaseProgressScreen {
  public:
    static constexpr std::string_view LOG_TAG = "AppPreloadBehavior";
    static constexpr float LOAD_MILESTONE = 0.36f;
    static constexpr float MID_MILESTONE = 0.68f;

    // The one on screen, or null: a scene started without the preload simply goes on.
    static AppPreloadBehavior* Instance();

    // Wired by the template before creation.
    void SetParts(ui::UIPanel* panel, engine::SceneObject* barObject, engine::ui::Image* barFill);
    engine::SceneObject* LoadingBarObject() const;
    float BarProgress() const;

    // Starts the load routine: shows the bar if it was hidden, then queues the milestones.
    void Load();

    float DelayMid() const { return delayMid; }

    std::string NextScene = "MenuScene";
    float showDuration = 3.0f;
    float delayFinal = 0.3f;
    // Each bar move takes this long.
    float stepDuration = 0.08f;
    // Whether the consent question is still open at creation; the bar then stays hidden until
    // Load. Set by the scene (the consent step is a service this layer does not see).
    std::function<bool()> IsConsentUndetermined;

  protected:
    void Awake() override;
    engine::Routine ProgressStep(float toProgress) override;

  private:
    static engine::Routine LoadRoutine(AppPreloadBehavior* self);
    static engine::Routine Step(AppPreloadBehavior* self, float toProgress);
    static engine::Routine AnimProgress(AppPreloadBehavior* self, float to);
    static engine::Routine LoadNextScene(AppPreloadBehavior* self);
    void SetBarProgress(float progress);

    engine::Ref<engine::SceneObject> loadingBarObject;
    engine::Ref<engine::ui::Image> loadingBarFill;
    float delayMid = 0.0f;
};

}  // namespace gallop::framework::splash

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui {
class UIPanel;
}

namespace gallop::framework::ui::loading {

// A full-screen loading panel that survives a scene load and walks through milestones queued
// by whoever loads: it animates towards each milestone in turn, runs the milestone's action on
// reaching it, and fades its panel out once it reaches 1. The scene that finishes loading finds
// the same screen through Instance() and queues the rest. Loaders do not measure real progress;
// the milestones are their promises of how far along they are.
class BaseProgressScreen : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "BaseProgressScreen";
    using Action = std::function<void()>;

    // The first active screen of the loaded scenes, or none: a scene started directly, without
    // a loading screen, simply proceeds.
    static BaseProgressScreen* Instance();

    void QueueProgressTo(float toProgress, Action OnProgressReached = {});
    // Values drawn uniformly from [0.16, 0.36], [0.4, 0.7] and [0.45, 0.75].
    void QueueProgressToApproxLowerThird(Action action = {});
    void QueueProgressToApproxMiddle(Action action = {});
    void QueueProgressToApproxHigherThird(Action action = {});
    void QueueProgressToEnd(Action action = {});
    // Starts the milestone loop; the panel's OnShown calls it.
    void RunProgress();

    float CurrentProgress() const { return currentProgress; }
    // The queued values, in queue order.
    const std::vector<float>& ProgressMilestones() const { return progressMilestones; }
    bool Running() const { return running; }
    // Seeds the draws of the approximate milestones (tests).
    void SeedRandom(std::uint64_t seed) { random.Seed(seed); }

    engine::Ref<UIPanel> MenuPanel;
    // Raised once progress reaches 1, before the panel starts its fade-out.
    engine::VoidEvent OnProgressCompleted;

  protected:
    // The creation hook: subclasses that extend it call it first.
    void Awake() override;
    // The visual step towards one milestone.
    virtual engine::Routine ProgressStep(float toProgress) = 0;

  private:
    static engine::Routine ProgressLoop(BaseProgressScreen* self);
    float Draw(float from, float to);

    std::vector<float> progressMilestones;
    std::vector<Action> progressActions;
    std::size_t currentTargetIdx = 0;
    float currentProgress = 0.0f;
    bool running = false;
    core::RandomSource random;
    engine::Connection panelShown;
};

}  // namespace gallop::framework::ui::loading

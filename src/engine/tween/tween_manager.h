#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace gallop::engine::inline app {
class App;
}
namespace gallop::engine::inline app {
class Clock;
}
namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline tween {

// Runs an app's tweens once per frame, after the routines. A tween created during a frame
// first moves in the next one, like a routine's wait, so equal durations end on equal frames.
class TweenManager {
  public:
    explicit TweenManager(const Clock& clock) : clock(clock) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<Tween> tween);
    void Update(const Clock& clock);
    // Kills every running tween whose target is the object; returns how many.
    int KillTarget(const SceneObject* object, bool complete = false);
    void KillAll();
    // Top-level tweens still running (items of a sequence count with their sequence).
    std::size_t ActiveCount() const;

  private:
    const Clock& clock;
    std::vector<std::shared_ptr<Tween>> tweens;
};

}  // namespace gallop::engine::tween

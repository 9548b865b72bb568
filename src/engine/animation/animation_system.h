#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace gallop::engine::inline app {
class Clock;
}
namespace gallop::engine::inline scene {
class Component;
}

namespace gallop::engine::inline animation {

// Advances animators and particle systems once per frame, after the tweens.
class AnimationSystem {
  public:
    // What the system advances; implemented by components that register while enabled.
    class Animated {
      public:
        virtual ~Animated() = default;
        virtual void Animate(double deltaTime, double unscaledDeltaTime) = 0;
    };

    void Register(Animated& animated, Component& owner);
    void Unregister(const Animated& animated);
    void Update(const Clock& clock);
    std::size_t Count() const { return entries.size(); }

  private:
    struct Entry {
        Animated* animated;
        Ref<Component> owner;
    };
    std::vector<Entry> entries;
};

}  // namespace gallop::engine::animation

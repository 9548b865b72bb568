#pragma once

#include "engine/base/event_types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// Raises an event, at once or after a delay in real time (it fires while the game is paused).
class EventTriggerBehavior : public engine::Component {
  public:
    float delay = 0.0f;  // seconds
    engine::VoidEvent TargetEvent;

    void InvokeEvent();

  private:
    engine::Routine InvokeAfterDelay(float seconds);
};

}  // namespace gallop::framework

#pragma once

#include "engine/scene/component.h"

namespace gallop::framework {

// Placed in the first scene: starts the common service when created.
class AppManagerInvoker : public engine::Component {
  public:
    // For a button or an event.
    void TurnOffFreshStart();

  protected:
    void Awake() override;
};

}  // namespace gallop::framework

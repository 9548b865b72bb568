#pragma once

#include <array>

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// Raises an event for each top-row key 1 to 9, 0, minus and equals pressed down this frame,
// in that order; several may fire in one frame. Debug shortcuts hang off these.
class NumericKeyEventListener : public engine::Component {
  public:
    engine::VoidEvent OnNum1;
    engine::VoidEvent OnNum2;
    engine::VoidEvent OnNum3;
    engine::VoidEvent OnNum4;
    engine::VoidEvent OnNum5;
    engine::VoidEvent OnNum6;
    engine::VoidEvent OnNum7;
    engine::VoidEvent OnNum8;
    engine::VoidEvent OnNum9;
    engine::VoidEvent OnNum0;
    engine::VoidEvent OnMinus;
    engine::VoidEvent OnEqual;

  protected:
    void Update() override;
};

}  // namespace gallop::framework

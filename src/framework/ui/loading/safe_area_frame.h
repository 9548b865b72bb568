#pragma once

#include "engine/scene/component.h"

namespace gallop::framework::ui::loading {

// Keeps a rectangle that fills its parent inside the screen's safe area: its edges are pushed
// in by the notch and rounded-corner insets, in the units of its canvas. Full-screen screens
// put their backgrounds outside it and everything a person reads or taps inside it.
class SafeAreaFrame : public engine::Component {
  protected:
    void Awake() override;
    void Update() override;

  private:
    void Apply();
};

}  // namespace gallop::framework::ui::loading

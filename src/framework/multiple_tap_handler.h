#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// Raises OnTapTriggered after TriggerCount clicks, each within BreakTapCountDurationSecs of
// the previous one; a longer pause starts the count again. The UI calls OnClick.
class MultipleTapHandler : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "MultipleTapHandler";

    int TriggerCount = 3;
    float BreakTapCountDurationSecs = 1.5f;
    engine::VoidEvent OnTapTriggered;

    void OnClick();
    int TapCount() const { return tapCount; }

  protected:
    void Update() override;

  private:
    int tapCount = 0;
    bool update = false;
    float timeElapsed = 0.0f;
};

}  // namespace gallop::framework

#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// Raises OnTapTriggered when the pointer is held on its element for TriggerDurationSecs of
// game time (so never while the game's time is frozen). The UI calls the pointer handlers.
class LongTapHandler : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "LongTapHandler";

    float TriggerDurationSecs = 2.0f;
    engine::VoidEvent OnTapTriggered;

    void OnPointerDown();
    void OnPointerUp();
    bool IsTiming() const { return update; }

  protected:
    void Update() override;

  private:
    bool update = false;
    float timeElapsed = 0.0f;
};

}  // namespace gallop::framework

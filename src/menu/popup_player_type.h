#pragma once

#include "engine/base/event_types.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::menu {

// Asks what plays a seat of the offline room: a bot or a human on this device.
class PopupPlayerType : public framework::ui::game::BaseAnimationPopup {
  public:
    void OnBtnBotClicked();
    void OnBtnHumanClicked();

    engine::VoidEvent OnBotSelected;
    engine::VoidEvent OnHumanSelected;
};

}  // namespace gallop::menu

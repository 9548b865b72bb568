#pragma once

#include "engine/base/event_types.h"
#include "framework/ui/confirm_content.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::framework::ui::game {

// The game's yes/no dialog. Either button first starts the hide and then raises its event,
// so a listener that opens another dialog sees this one still leaving for the length of the
// "Hide" clip and the destroy delay. Its title starts as the warning title term.
class PopupConfirm : public BaseAnimationPopup, public ConfirmContent {
  public:
    static constexpr const char* TITLE_TERM = "dialog_title_warning";

    void OnBtnYesClicked();
    void OnBtnNoClicked();

    engine::VoidEvent OnBtnYesClickEvent;
    engine::VoidEvent OnBtnNoClickEvent;

  protected:
    void OnCreated() override;
};

}  // namespace gallop::framework::ui::game

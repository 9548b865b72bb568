#pragma once

#include "engine/base/event_types.h"
#include "framework/ui/base_animation_popup.h"
#include "framework/ui/confirm_content.h"

namespace gallop::framework::ui {

// A yes/no dialog of the framework family. Yes only raises its event (the listener decides
// what happens, the popup stays open); No raises its event and then hides the popup unless
// AutoHidePopupOnNo is off. Its buttons' clicks are bound to OnBtnYesClicked and
// OnBtnNoClicked by its template.
class PopupConfirm : public BaseAnimationPopup, public ConfirmContent {
  public:
    void OnBtnYesClicked();
    void OnBtnNoClicked();

    bool AutoHidePopupOnNo = true;
    engine::VoidEvent OnBtnYesClickEvent;
    engine::VoidEvent OnBtnNoClickEvent;
};

}  // namespace gallop::framework::ui

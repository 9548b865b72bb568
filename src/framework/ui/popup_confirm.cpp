/*
 * Turns the two button clicks into events, reading AutoHidePopupOnNo only after the no event is
 * raised.
 */
#include "framework/ui/popup_confirm.h"

namespace gallop::framework::ui {

void PopupConfirm::OnBtnYesClicked() {
    OnBtnYesClickEvent.Invoke();
}

void PopupConfirm::OnBtnNoClicked() {
    OnBtnNoClickEvent.Invoke();
    if (AutoHidePopupOnNo)
        Hide();
}

}  // namespace gallop::framework::ui

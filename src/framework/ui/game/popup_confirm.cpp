/*
 * Fills in the localised title after the base class's own creation step, and turns each button
 * click into a hide followed by that button's event.
 */
#include "framework/ui/game/popup_confirm.h"

#include "engine/localisation/localization.h"

namespace gallop::framework::ui::game {

void PopupConfirm::OnCreated() {
    BaseAnimationPopup::OnCreated();
    SetTitle(engine::Localization::Get(TITLE_TERM));
}

void PopupConfirm::OnBtnYesClicked() {
    Hide();
    OnBtnYesClickEvent.Invoke();
}

void PopupConfirm::OnBtnNoClicked() {
    Hide();
    OnBtnNoClickEvent.Invoke();
}

}  // namespace gallop::framework::ui::game

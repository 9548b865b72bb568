/*
 * Each button raises its own event first and hides the popup afterwards.
 */
#include "menu/popup_player_type.h"

namespace gallop::menu {

void PopupPlayerType::OnBtnBotClicked() {
    OnBotSelected.Invoke();
    Hide();
}

void PopupPlayerType::OnBtnHumanClicked() {
    OnHumanSelected.Invoke();
    Hide();
}

}  // namespace gallop::menu

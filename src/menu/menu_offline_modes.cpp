/*
 * Asks once, in Awake, whether a saved game exists and lets that answer steer the rest. Start
 * greys out the load button, label and icon when there is none, and the load handler tests the
 * same flag. New and load clicks go out through optional callbacks, back through the menu manager.
 */
#include "menu/menu_offline_modes.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_data.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"

namespace gallop::menu {

void MenuOfflineModes::Awake() {
    // A state assigned before Awake is kept; the shared one is only the fallback.
    if (MenuState == nullptr) {
        MenuState = &MenuState::Shared();
    }
    loadDataReady = match::GameData::HasSavedGameData();
}

void MenuOfflineModes::Start() {
    if (loadDataReady) {
        return;
    }
    if (engine::ui::Button* button = BtnLoadGame.Get()) {
        button->SetInteractable(false);
    }
    if (engine::ui::Text* text = TxtLoadGame.Get()) {
        text->SetColor(colorTextDisabled);
    }
    if (engine::ui::Image* icon = ImgLoadGameIcon.Get()) {
        icon->SetColor(colorIconDisabled);
    }
}

void MenuOfflineModes::OnBtnNewGameClicked() {
    if (OnNewGameSelected) {
        OnNewGameSelected();
    }
}

void MenuOfflineModes::OnBtnLoadGameClicked() {
    if (!loadDataReady) {
        return;
    }
    // The music stops before the callback, which may start leaving the menu.
    if (IMenuManagerAction* action = MenuState->MenuManagerAction()) {
        action->StopBgMusic();
    }
    if (OnLoadGameSelected) {
        OnLoadGameSelected();
    }
}

void MenuOfflineModes::OnBtnBackClicked() {
    if (IMenuManagerAction* action = MenuState->MenuManagerAction()) {
        action->GoHome();
    }
}

}  // namespace gallop::menu

/*
 * Wires the pause dialog's restart button and info text, and sends its three button handlers
 * through Choose, which lets one choice through per popup instance.
 */
#include "game_ui/popup_game_pause.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace gallop::game_ui {

void PopupGamePause::SetParts(engine::SceneObject* restartButton, engine::ui::Text* playInfo) {
    btnRestart = engine::Ref<engine::SceneObject>(restartButton);
    txtPlayInfo = engine::Ref<engine::ui::Text>(playInfo);
}

engine::SceneObject* PopupGamePause::BtnRestart() const {
    return btnRestart.Get();
}

engine::ui::Text* PopupGamePause::TxtPlayInfo() const {
    return txtPlayInfo.Get();
}

void PopupGamePause::SetInfo(const std::string& info) {
    if (engine::ui::Text* text = txtPlayInfo.Get())
        text->SetText(info);
}

// Switches the whole button object on or off; without a wired button the call does nothing.
void PopupGamePause::SetOfflineMode(bool offlineMode) {
    if (engine::SceneObject* button = btnRestart.Get())
        button->SetActive(offlineMode);
}

void PopupGamePause::Choose(const engine::VoidEvent& option) {
    if (chosen)
        return;
    // Set before the event is raised: a listener that reaches another button handler then returns
    // at the check above instead of raising a second event.
    chosen = true;
    option.Invoke();
    Hide();
}

void PopupGamePause::OnBtnResumeClicked() {
    Choose(OnOptionResumeSelect);
}

void PopupGamePause::OnBtnRestartClicked() {
    Choose(OnOptionRestartSelect);
}

void PopupGamePause::OnBtnQuitClicked() {
    Choose(OnOptionQuit);
}

}  // namespace gallop::game_ui

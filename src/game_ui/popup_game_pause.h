#pragma once

#include <string>

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Text;
}

namespace gallop::game_ui {

// The pause dialog of a match: resume, restart (offline matches only) and quit. A button
// raises its event first and then hides the popup; what the events do, and what happens
// while the popup is open, is the game screen's business. Only the first choice counts: a
// second tap while the popup leaves would restart or quit twice.
class PopupGamePause : public framework::ui::game::BaseAnimationPopup {
  public:
    // Wired by the template.
    void SetParts(engine::SceneObject* restartButton, engine::ui::Text* playInfo);
    engine::SceneObject* BtnRestart() const;
    engine::ui::Text* TxtPlayInfo() const;

    void SetInfo(const std::string& info);
    // The restart button is there only when offline.
    void SetOfflineMode(bool offlineMode);

    void OnBtnResumeClicked();
    void OnBtnRestartClicked();
    void OnBtnQuitClicked();

    engine::VoidEvent OnOptionResumeSelect;
    engine::VoidEvent OnOptionRestartSelect;
    engine::VoidEvent OnOptionQuit;

  private:
    // Raises the event and hides, unless a choice was already made.
    void Choose(const engine::VoidEvent& option);

    bool chosen = false;
    engine::Ref<engine::SceneObject> btnRestart;
    engine::Ref<engine::ui::Text> txtPlayInfo;
};

}  // namespace gallop::game_ui

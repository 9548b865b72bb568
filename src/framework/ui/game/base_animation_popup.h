#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/routine/routine.h"
#include "framework/ui/game/base_popup.h"

namespace gallop::framework::ui::game {

// A game popup played by the clip animation of its template: an Animator on the same object
// with the states "Show" and "Hide" (run in real time, so they play while the game is
// paused), and optionally an AudioSource played on show. The end of the "Show" clip raises
// OnPanelShown; the end of "Hide" raises OnPanelHide and, with autoDestroy, destroys the
// popup half a second (real time) later.
class BaseAnimationPopup : public BasePopup {
  public:
    static constexpr std::string_view LOG_TAG = "BaseAnimationPopup";

    static constexpr const char* SHOW_STATE = "Show";
    static constexpr const char* HIDE_STATE = "Hide";
    static constexpr float DESTROY_DELAY = 0.5f;

    void Show() override;
    void Hide() override;
    void OnShowAnimComplete();
    void OnHideAnimCompleted();

  protected:
    void OnCreated() override;

  private:
    static engine::Routine DestroyLater(BaseAnimationPopup* self);

    engine::Connection clipEnd;
};

}  // namespace gallop::framework::ui::game

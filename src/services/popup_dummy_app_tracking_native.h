#pragma once

#include "engine/base/event_types.h"
#include "framework/ui/base_animation_popup.h"

namespace gallop::services {

// The stand-in for the system's tracking prompt, where the app runs without the system's own:
// an alert with "allow" and "ask app not to track". Each button raises its event, then
// destroys the dialog.
class PopupDummyAppTrackingNative : public framework::ui::BaseAnimationPopup {
  public:
    void OnBtnAllowClicked();
    void OnBtnDenyClicked();

    engine::VoidEvent OnAllowed;
    engine::VoidEvent OnDenied;

  private:
    bool answered = false;
};

}  // namespace gallop::services

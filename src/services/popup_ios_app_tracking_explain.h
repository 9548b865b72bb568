#pragma once

#include <string>

#include "engine/base/event_types.h"
#include "framework/ui/base_animation_popup.h"

namespace gallop::services {

// The app's own words before the system's tracking prompt: why it asks, with a link to the
// privacy popup. Its OK button closes it and lets the prompt follow.
class PopupIosAppTrackingExplain : public framework::ui::BaseAnimationPopup {
  public:
    // Raises OnExplainDone and destroys the popup.
    void OnBtnOKClicked();
    // Opens the privacy popup (privacyTemplate) over this one.
    void OnBtnPrivacyClicked();

    std::string privacyTemplate;
    engine::VoidEvent OnExplainDone;

  private:
    bool done = false;
};

}  // namespace gallop::services

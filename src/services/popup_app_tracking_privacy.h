#pragma once

#include <string>
#include <string_view>

#include "framework/ui/game/base_animation_popup.h"

namespace gallop::services {

// What the app does with tracking data, in short, with a button to the full privacy policy
// on the maker's web site and one to close it. Shows and destroys itself.
class PopupAppTrackingPrivacy : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view PRIVACY_URL = "https://gallop.games/privacy";

    void OnBtnTermsOfServiceClicked();
    void OnBtnCloseClicked();
};

}  // namespace gallop::services

/*
 * Handles the privacy popup's two buttons: one opens PRIVACY_URL and leaves the popup showing, the
 * other hides it.
 */
#include "services/popup_app_tracking_privacy.h"

#include "framework/link_utils.h"

namespace gallop::services {

void PopupAppTrackingPrivacy::OnBtnTermsOfServiceClicked() {
    framework::LinkUtils::OpenURL(PRIVACY_URL);
}

void PopupAppTrackingPrivacy::OnBtnCloseClicked() {
    Hide();
}

}  // namespace gallop::services

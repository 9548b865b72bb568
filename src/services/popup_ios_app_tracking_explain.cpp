#include "services/popup_ios_app_tracking_explain.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"

namespace gallop::services {

void PopupIosAppTrackingExplain::OnBtnOKClicked() {
    // A second press in the same frame must not ask twice.
    if (done) {
        return;
    }
    done = true;
    engine::SceneObject::Destroy(&Object());
    OnExplainDone.Invoke();
}

void PopupIosAppTrackingExplain::OnBtnPrivacyClicked() {
    if (!privacyTemplate.empty()) {
        engine::Resources::Instantiate(privacyTemplate);
    }
}

}  // namespace gallop::services

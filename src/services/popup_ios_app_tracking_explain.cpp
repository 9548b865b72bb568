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
    // Raised first: between frames the destroy is immediate and would take the event with it;
    // during a frame (a click) it waits for the frame's end, so the prompt follows either way.
    OnExplainDone.Invoke();
    engine::SceneObject::Destroy(&Object());
}

void PopupIosAppTrackingExplain::OnBtnPrivacyClicked() {
    if (!privacyTemplate.empty()) {
        engine::Resources::Instantiate(privacyTemplate);
    }
}

}  // namespace gallop::services

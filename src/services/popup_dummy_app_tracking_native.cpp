#include "services/popup_dummy_app_tracking_native.h"

#include "engine/scene/scene_object.h"

namespace gallop::services {

// One answer only: two presses in one frame must not report twice.
void PopupDummyAppTrackingNative::OnBtnAllowClicked() {
    if (answered) {
        return;
    }
    answered = true;
    OnAllowed.Invoke();
    engine::SceneObject::Destroy(&Object());
}

void PopupDummyAppTrackingNative::OnBtnDenyClicked() {
    if (answered) {
        return;
    }
    answered = true;
    OnDenied.Invoke();
    engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::services

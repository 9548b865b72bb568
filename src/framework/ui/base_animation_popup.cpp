/*
 * Connects a popup's life cycle to the animation component on the same object. OnCreated hooks the
 * two completion methods into that component, Show and Hide start its sequences, and the hooks
 * report back when these end. Without the component the completion methods are called directly, so
 * a popup still opens and closes.
 */
#include "framework/ui/base_animation_popup.h"

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/ui/anim_popup_common.h"

namespace gallop::framework::ui {

AnimPopupCommon* BaseAnimationPopup::PopupAnim() const {
    return popupAnim.Get();
}

void BaseAnimationPopup::OnCreated() {
    popupAnim = engine::Ref<AnimPopupCommon>(GetComponent<AnimPopupCommon>());
    AnimPopupCommon* anim = popupAnim.Get();
    if (anim == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + Object().Path() + "' has no popup animation");
        return;
    }
    anim->OnShowAnimDone = [this] { OnShowAnimComplete(); };
    anim->OnHideAnimDone = [this] { OnHideAnimCompleted(); };
    anim->Init();
}

// The hooks capture a bare `this`, so they are cleared here; otherwise a sequence still running
// could call into a destroyed popup.
void BaseAnimationPopup::OnDestroy() {
    if (AnimPopupCommon* anim = popupAnim.Get()) {
        anim->OnShowAnimDone = nullptr;
        anim->OnHideAnimDone = nullptr;
    }
}

void BaseAnimationPopup::Show() {
    if (AnimPopupCommon* anim = popupAnim.Get()) {
        anim->AnimShow();
    } else {
        OnShowAnimComplete();  // nothing to animate: shown at once
    }
}

void BaseAnimationPopup::Hide() {
    if (AnimPopupCommon* anim = popupAnim.Get()) {
        anim->AnimHide();
    } else {
        OnHideAnimCompleted();
    }
}

void BaseAnimationPopup::OnShowAnimComplete() {
    OnPopupShown.Invoke();
}

// The base class's Hide waits until this point because the popup has to stay alive while it fades.
void BaseAnimationPopup::OnHideAnimCompleted() {
    AbstractPopup::Hide();
}

}  // namespace gallop::framework::ui

/*
 * Raises the popup's shown and hide events; Hide requests destruction only after OnPopupHide, so
 * listeners run before it.
 */
#include "framework/ui/abstract_popup.h"

#include "engine/scene/scene_object.h"

namespace gallop::framework::ui {

void AbstractPopup::OnStarted() {
    if (autoShow)
        Show();
}

void AbstractPopup::Show() {
    OnPopupShown.Invoke();
}

void AbstractPopup::Hide() {
    OnPopupHide.Invoke();
    if (autoDestroy)
        engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::framework::ui

/*
 * Gives a popup its plain behaviour without animation: Show activates the object before raising
 * OnPanelShown, and Hide raises OnPanelHide before any destruction, so listeners still find the
 * object.
 */
#include "framework/ui/game/base_popup.h"

#include "engine/scene/scene_object.h"

namespace gallop::framework::ui::game {

void BasePopup::OnStarted() {
    if (autoShow)
        Show();
}

void BasePopup::Show() {
    Object().SetActive(true);
    OnPanelShown.Invoke();
}

void BasePopup::Hide() {
    OnPanelHide.Invoke();
    if (autoDestroy)
        engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::framework::ui::game

/*
 * Switches a popup between visible and hidden in a single step, with no animation in between.
 * Show, Hide and the initial state all go through Apply, which keeps opacity and the two input
 * flags in agreement.
 */
#include "framework/ui/base_alpha_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/log_utils.h"

namespace gallop::framework::ui {

engine::ui::CanvasGroup* BaseAlphaPopup::PopupCanvasGroup() const {
    return popupCanvasGroup.Get();
}

void BaseAlphaPopup::SetPopupCanvasGroup(engine::ui::CanvasGroup* group) {
    popupCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

void BaseAlphaPopup::Apply(bool visible) {
    engine::ui::CanvasGroup* group = popupCanvasGroup.Get();
    if (group == nullptr) {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no popup group");
        return;
    }
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

// A group assigned beforehand wins over the one on the popup's own object.
void BaseAlphaPopup::OnCreated() {
    if (!popupCanvasGroup)
        popupCanvasGroup =
            engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    Apply(false);
}

void BaseAlphaPopup::Show() {
    Apply(true);
    OnPopupShown.Invoke();
}

// The group is hidden first, so whatever the base class's Hide triggers finds the popup already
// transparent and deaf to input.
void BaseAlphaPopup::Hide() {
    Apply(false);
    AbstractPopup::Hide();
}

}  // namespace gallop::framework::ui

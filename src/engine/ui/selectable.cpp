/*
 * Keeps a target graphic tinted to match the control's state. The setters for the flag, the press
 * and the graphic apply the tint at once, and Update repeats it each frame, which also picks up
 * new colours and group changes.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace gallop::engine::ui {

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(Object().GetComponent<Graphic>());
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value)
        pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = Ref<Graphic>(graphic);
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Without this, a control disabled while held could still look pressed when enabled again.
    pressed = false;
}

void Selectable::SetPressed(bool value) {
    pressed = value;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr)
        return;
    // Groups can switch interaction off at any time, so the look is derived each frame.
    const bool usable = interactable && CanvasGroup::AllowsInteraction(Object());
    // Disabled wins over pressed.
    graphic->SetTint(!usable ? colors.disabled : pressed ? colors.pressed : colors.normal);
}

}  // namespace gallop::engine::ui

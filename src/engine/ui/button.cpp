/*
 * Maps pointer events to a pressed state and clicks; a release clears the press unconditionally,
 * so a button disabled mid-press does not stay pressed.
 */
#include "engine/ui/button.h"

namespace gallop::engine::ui {

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable())
        SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (IsInteractable())
        onClick.Invoke();
}

}  // namespace gallop::engine::ui

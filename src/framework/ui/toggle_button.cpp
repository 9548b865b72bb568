/*
 * Keeps one on/off state and its sprite in step. A click goes through SetState, which builds on
 * InitState, so there is a single path that changes the state.
 */
#include "framework/ui/toggle_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace gallop::framework::ui {

engine::ui::Image* ToggleButton::Image() const {
    return image.Get();
}
void ToggleButton::SetImage(engine::ui::Image* value) {
    image = engine::Ref<engine::ui::Image>(value);
}
engine::ui::Button* ToggleButton::Button() const {
    return button.Get();
}
void ToggleButton::SetButton(engine::ui::Button* value) {
    button = engine::Ref<engine::ui::Button>(value);
}

// References set beforehand are kept, and only missing ones are looked up on the object. The click
// is connected here alone, so a different button must be set before this runs.
void ToggleButton::Awake() {
    if (!image)
        image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (!button)
        button = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
    if (engine::ui::Button* b = button.Get())
        click = b->onClick.Connect([this] { OnBtnClicked(); });
}

void ToggleButton::ApplySprite() {
    if (engine::ui::Image* i = image.Get())
        i->SetOverrideSprite(isOn ? spriteOn : spriteOff);
}

void ToggleButton::InitState(bool on) {
    isOn = on;
    ApplySprite();
}

// State and sprite are updated before the event, so listeners see the new value.
void ToggleButton::SetState(bool on) {
    InitState(on);
    OnStateChanged.Invoke(isOn);
}

void ToggleButton::OnBtnClicked() {
    SetState(!isOn);
}

}  // namespace gallop::framework::ui

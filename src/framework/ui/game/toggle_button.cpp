/*
 * Keeps the on/off flag and the displayed sprite in step by sending each change through InitState,
 * with SetState adding the event on top.
 */
#include "framework/ui/game/toggle_button.h"

#include "engine/ui/image.h"

namespace gallop::framework::ui::game {

engine::ui::Image* ToggleButton::TargetSwapImage() const {
    return targetSwapImage.Get();
}

void ToggleButton::SetTargetSwapImage(engine::ui::Image* image) {
    targetSwapImage = engine::Ref<engine::ui::Image>(image);
}

void ToggleButton::InitState(bool on) {
    isOn = on;
    if (engine::ui::Image* image = targetSwapImage.Get())
        image->SetOverrideSprite(isOn ? spriteOn : spriteOff);
}

void ToggleButton::SetState(bool on) {
    // The flag and the sprite are updated before the event, so a listener that calls IsOn reads
    // the new state.
    InitState(on);
    OnStateChanged.Invoke(isOn);
}

void ToggleButton::OnBtnClicked() {
    SetState(!isOn);
}

}  // namespace gallop::framework::ui::game

/*
 * Flashes a canvas group by setting its alpha to one, waiting in a routine and setting it back to
 * zero. AnimShow stops the previous routine before starting another, so an earlier flash cannot
 * switch off a later one.
 */
#include "game_ui/damage_screen_fx.h"

#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace gallop::game_ui {

engine::ui::CanvasGroup* DamageScreenFX::CanvasGroup() const {
    return canvasGroup.Get();
}

void DamageScreenFX::SetCanvasGroup(engine::ui::CanvasGroup* group) {
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

void DamageScreenFX::Awake() {
    if (!canvasGroup)
        canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void DamageScreenFX::AnimShow() {
    StopRoutine(flash);
    flash = StartRoutine(Flash(this));
}

engine::Routine DamageScreenFX::Flash(DamageScreenFX* self) {
    if (engine::ui::CanvasGroup* group = self->canvasGroup.Get())
        group->SetAlpha(1.0f);
    engine::Wait hold = engine::Wait::Seconds(self->flashDelaySecs);
    co_await hold;
    // Fetched again after the wait, because the group may have been destroyed in the meantime.
    if (engine::ui::CanvasGroup* group = self->canvasGroup.Get())
        group->SetAlpha(0.0f);
}

}  // namespace gallop::game_ui

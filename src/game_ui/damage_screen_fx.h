#pragma once

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::game_ui {

// The red overlay over the whole game screen that flashes when a local player's piece is
// kicked: fully on for flashDelaySecs of game time, then off, with no fade (a hit, not a
// mood). It never catches pointers, so a tap during the flash still reaches the board.
class DamageScreenFX : public engine::Component {
  public:
    // The group on the same object when none is set before creation.
    engine::ui::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(engine::ui::CanvasGroup* group);

    // A flash already on restarts, so two kicks in a row keep it on for the second's length.
    void AnimShow();

    float flashDelaySecs = 0.15f;

  protected:
    void Awake() override;

  private:
    static engine::Routine Flash(DamageScreenFX* self);

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::RoutineId flash = 0;
};

}  // namespace gallop::game_ui

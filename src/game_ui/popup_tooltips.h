#pragma once

#include "framework/ui/game/base_animation_popup.h"

namespace gallop::game_ui {

// Marks the first-play tooltips template, so the game screen finds the popup it opened; it
// shows and hides as any game popup, and its tips are the template's content.
class PopupTooltips : public framework::ui::game::BaseAnimationPopup {};

}  // namespace gallop::game_ui

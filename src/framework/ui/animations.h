#pragma once

#include <functional>

#include "engine/tween/sequence_handle.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// The tween functions of the framework's panels and popups. All run in real time (unscaled),
// so they play while the game's time is frozen, and die with the group's object.
class Animations {
  public:
    static constexpr float BUBBLE_STEP_DURATION = 1.0f / 3.0f;
    static constexpr float BUBBLE_RISE = 75.0f;

    // Opacity to 1 over `duration`; at the end the group becomes interactable and catches
    // pointers, then onDone runs.
    static engine::TweenHandle AnimFadeIn(engine::ui::CanvasGroup& canvasGroup, float duration,
                                          std::function<void()> onDone = {});
    // Opacity to 0; at the end the group stops being interactable and catching pointers.
    static engine::TweenHandle AnimFadeOut(engine::ui::CanvasGroup& canvasGroup, float duration,
                                           std::function<void()> onDone = {});
    // A message that fades in while rising 75 units, holds for `duration`, rises 75 more
    // while fading out, and is destroyed; after `delay` seconds when positive. The rectangle
    // gets a group if it has none.
    static engine::SequenceHandle AnimBubbleMessage(engine::ui::RectTransform& rectTransform,
                                                    float duration, float delay);

    // The group's opacity tweened to a value (real time, targeting the group's object).
    static engine::TweenHandle FadeGroup(engine::ui::CanvasGroup& canvasGroup, float to,
                                         float duration);
};

}  // namespace gallop::framework::ui

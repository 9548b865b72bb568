#pragma once

#include "engine/tween/ease.h"

namespace gallop::engine::inline tween {

// Evaluates the easing curves on normalised time: every curve maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot in between.
class Easing {
  public:
    static constexpr float BACK_OVERSHOOT = 1.70158f;

    // t is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace gallop::engine::tween

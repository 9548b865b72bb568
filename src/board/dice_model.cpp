/*
 * Turns trigger contacts into an event, whichever collider was touched.
 */
#include "board/dice_model.h"

namespace gallop::board {

void DiceModel::OnTriggerEnter(engine::Collider& /*other*/) {
    OnGroundCollided.Invoke();
}

}  // namespace gallop::board

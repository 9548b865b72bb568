#pragma once

#include <array>

#include "engine/connection.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace gallop::engine {
class Animator;
struct Finger;
}

namespace gallop::content {

// Drives the showcase: a tap anywhere rolls both dice to fresh random values (each on one of
// its value's two clips); dragging and pinching are the camera rig's own.
class ShowcaseController : public engine::Component {
public:
    void SetDice(engine::Animator* first, engine::Animator* second);
    // Rolls both dice; the values are the app's random draws unless given (1..6).
    void Roll(int first = 0, int second = 0);
    int RollCount() const { return rollCount; }

protected:
    void Start() override;
    // Keeps each die's shadow on the board under its tumbling model.
    void LateUpdate() override;

private:
    std::array<engine::Ref<engine::Animator>, 2> dice;
    engine::Connection tapConnection;
    int rollCount = 0;
};

}  // namespace gallop::content

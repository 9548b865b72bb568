#pragma once

#include <array>

#include "engine/connection.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/audio_clip.h"
#include "engine/routine.h"
#include <memory>

namespace gallop::engine {
class Animator;
struct Finger;
}

namespace gallop::content {

// Drives the showcase: a tap anywhere rolls both dice to fresh random values (each on one of
// its value's two clips); dragging and pinching are the camera rig's own.
class ShowcaseController : public engine::Component {
public:
    // The camera distance on a landscape screen.
    static constexpr float DEFAULT_DISTANCE = 16.5f;

    void SetDice(engine::Animator* first, engine::Animator* second);
    // Rolls both dice; the values are the app's random draws unless given (1..6).
    void Roll(int first = 0, int second = 0);
    int RollCount() const { return rollCount; }
    // Landing sounds heard so far (one per die per roll, at its first ground contact).
    int LandingSoundCount() const { return landingSounds; }

protected:
    void Start() override;
    // The sprites along the bottom (team heads, avatars, die faces) and two icons, through
    // the immediate-mode overlay.
    void OnGUI() override;
    // Keeps each die's shadow on the board under its tumbling model, and the whole board in
    // view when the screen's shape changes (portrait needs the camera further out).
    void LateUpdate() override;

private:
    engine::Routine LandingSound(float delay);

    std::array<engine::Ref<engine::Animator>, 2> dice;
    std::shared_ptr<const engine::AudioClip> landing;
    std::shared_ptr<const engine::AudioClip> click;
    int landingSounds = 0;
    engine::Connection tapConnection;
    int rollCount = 0;
    float fittedAspect = 0.0f;
};

}  // namespace gallop::content

#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace animation {
class Animator;
}
inline namespace audio {
class AudioSource;
}
inline namespace input {
struct Finger;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {
class Button;
class Image;
}  // namespace gallop::engine::ui

namespace gallop::content {

// Drives the showcase: a tap anywhere rolls both dice to fresh random values (each on one of
// its value's two clips); dragging and pinching are the camera rig's own. The menu music
// loops; the sound button or the M key mutes everything (the master volume).
class ShowcaseController : public engine::Component {
  public:
    // The camera distance on a landscape screen.
    static constexpr float DEFAULT_DISTANCE = 16.5f;

    void SetDice(engine::Animator* first, engine::Animator* second);
    // The looping music source.
    void SetMusic(engine::AudioSource* source);
    // The button that switches the sound and the icon it shows (the icon may be null).
    void SetSoundButton(engine::ui::Button* button, engine::ui::Image* icon);
    void ToggleSound();
    bool SoundOn() const { return soundOn; }
    // Rolls both dice; the values are the app's random draws unless given (1..6).
    void Roll(int first = 0, int second = 0);
    int RollCount() const { return rollCount; }
    // Landing sounds heard so far (one per die per roll, at its first ground contact).
    int LandingSoundCount() const { return landingSounds; }

  protected:
    void Start() override;
    void Update() override;
    // Keeps each die's shadow on the board under its tumbling model, and the whole board in
    // view when the screen's shape changes (portrait needs the camera further out).
    void LateUpdate() override;

  private:
    engine::Routine LandingSound(float delay);
    engine::Routine StartMusic(float delay);

    std::array<engine::Ref<engine::Animator>, 2> dice;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::ui::Image> soundIcon;
    bool soundOn = true;
    std::shared_ptr<const engine::AudioClip> landing;
    std::shared_ptr<const engine::AudioClip> click;
    int landingSounds = 0;
    engine::Connection tapConnection;
    engine::Connection soundConnection;
    int rollCount = 0;
    float fittedAspect = 0.0f;
};

}  // namespace gallop::content

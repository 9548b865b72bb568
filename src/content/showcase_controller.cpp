/*
 * Runs the showcase after the scene is built: Start makes the sounds, poses the dice, listens for
 * taps and schedules the music, and a tap then leads to Roll. Roll starts the dice clips at once
 * and leaves the landing sounds to two delayed routines. LateUpdate moves the shadows under the
 * animated dice and refits the camera. The dice, the music source and the icon are held as
 * references that may be empty, so each use tests them first.
 */
#include "content/showcase_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <random>
#include <string>

#include "content/board_model.h"
#include "content/dice_model.h"
#include "content/sound_synth.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/app/shared_state_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/finger.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/render/texture_library.h"
#include "engine/routine/wait.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace gallop::content {

void ShowcaseController::SetDice(engine::Animator* first, engine::Animator* second) {
    dice = {engine::Ref<engine::Animator>(first), engine::Ref<engine::Animator>(second)};
}

void ShowcaseController::Start() {
    landing = SoundSynth::DiceLanding();
    click = SoundSynth::Click();
    // Roll and LandingSound fetch this source again by type, so one has to exist on the object.
    if (GetComponent<engine::AudioSource>() == nullptr) {
        Object().AddComponent<engine::AudioSource>();
    }
    const auto jingle = SoundSynth::StartJingle();
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(jingle, 0.7f);
    }
    // Show the dice at rest until the first tap.
    for (const auto& die : dice) {
        if (engine::Animator* animator = die.Get()) {
            // The pointer difference is the die's index, so the first die shows 1 + 0 * 4 = 1 and
            // the second 1 + 1 * 4 = 5, both in variant 0.
            animator->Play(DiceModel::StateName(1 + static_cast<int>(&die - dice.data()) * 4, 0), 0,
                           1.0f);
        }
    }
    // A tap on the UI (the sound button) is not a roll.
    tapConnection =
        engine::Input::GestureLayer().fingerTap.Connect([this](const engine::Finger& finger) {
            if (!finger.startedOverUi) {
                Roll();
            }
        });
    // The music comes in once the jingle has rung out.
    StartRoutine(StartMusic(static_cast<float>(jingle->FrameCount()) /
                            static_cast<float>(jingle->SampleRate())));
}

void ShowcaseController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::M)) {
        ToggleSound();
    }
}

void ShowcaseController::SetMusic(engine::AudioSource* source) {
    music = engine::Ref<engine::AudioSource>(source);
}

void ShowcaseController::SetSoundButton(engine::ui::Button* button, engine::ui::Image* icon) {
    soundIcon = engine::Ref<engine::ui::Image>(icon);
    soundConnection = button != nullptr ? button->onClick.Connect([this] { ToggleSound(); })
                                        : engine::Connection();
}

// Nothing is stopped here, so rolls and landing counts go on while muted.
void ShowcaseController::ToggleSound() {
    soundOn = !soundOn;
    GetApp().Audio().SetMasterVolume(soundOn ? 1.0f : 0.0f);
    if (engine::ui::Image* icon = soundIcon.Get()) {
        auto& library =
            GetApp().SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
        icon->SetSprite(library.Sprite(soundOn ? "Sprites/Icon_Sound" : "Sprites/Icon_SoundOff"));
    }
}

void ShowcaseController::LateUpdate() {
    const float aspect = GetApp().GetDisplay().Aspect();
    engine::Camera* camera = engine::Camera::Main();
    // The fit runs once per new aspect, so the user's own zoom stays until the screen's shape
    // changes; fittedAspect starts at 0, so the first valid aspect counts as new.
    if (camera != nullptr && aspect > 0.0f && aspect != fittedAspect) {
        fittedAspect = aspect;
        if (auto* keeper = camera->GetComponent<engine::DistanceKeeper>()) {
            // Turns the vertical field of view into half the horizontal one: 36 degrees at aspect
            // 0.5625 gives a tangent of tan 18 * 0.5625, about 0.183.
            const float halfWidth =
                std::atan(std::tan(glm::radians(camera->FieldOfView()) * 0.5f) * aspect);
            // The distance at which the board's radius plus 12 percent fills that half width,
            // about 6.1 radii in the same example. Where it comes out below DEFAULT_DISTANCE, the
            // default wins.
            const float fit = BoardModel::DEFAULT_RADIUS * 1.12f / std::tan(halfWidth);
            keeper->SetDistance(std::clamp(std::max(DEFAULT_DISTANCE, fit), keeper->MinDistance(),
                                           keeper->MaxDistance()));
        }
    }
    for (const auto& die : dice) {
        engine::Animator* animator = die.Get();
        if (animator == nullptr) {
            continue;
        }
        engine::SceneObject* root = animator->Object().Parent();
        engine::SceneObject* shadow =
            root != nullptr ? engine::SceneObject::Find(root->Path() + "/Shadow") : nullptr;
        if (shadow != nullptr) {
            const glm::vec3 p = animator->GetTransform().Position();
            shadow->GetTransform().SetPosition({p.x, 0.025f, p.z});
        }
    }
}

// A value of 0 or less means a random draw: Roll(6) fixes the first die at 6 and draws the second.
// Landing sounds still pending from an earlier roll are not cancelled, so quick taps overlap.
void ShowcaseController::Roll(int first, int second) {
    auto& random = GetApp().Random();
    std::uniform_int_distribution<int> value(1, 6);
    std::uniform_int_distribution<int> variant(0, 1);
    const int values[2] = {first > 0 ? first : value(random), second > 0 ? second : value(random)};
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (engine::Animator* animator = dice[i].Get()) {
            animator->Play(DiceModel::StateName(values[i], variant(random)), 0, 0.0f);
        }
    }
    ++rollCount;
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(click, 0.6f);
    }
    // The clips' first ground contact; the second die lands a moment later.
    StartRoutine(LandingSound(DiceModel::FIRST_CONTACT));
    StartRoutine(LandingSound(DiceModel::FIRST_CONTACT + 0.06f));
}

engine::Routine ShowcaseController::StartMusic(float delay) {
    engine::Wait wait = engine::Wait::Seconds(delay);
    co_await wait;
    // Looked up after the wait, so SetMusic may come later than Start.
    if (engine::AudioSource* source = music.Get()) {
        source->Play();
    }
}

engine::Routine ShowcaseController::LandingSound(float delay) {
    engine::Wait wait = engine::Wait::Seconds(delay);
    co_await wait;
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(landing, 0.9f);
        ++landingSounds;
    }
}

}  // namespace gallop::content

/*
 * RollNumber records the value, clears the resting flags and plays an authored state. Two separate
 * signals follow: OnGroundCollied takes the first contact and plays the sound, while LateUpdate
 * notices the end of the state and tells the listener. The value can therefore be read as soon as
 * the roll starts, before the animation shows it.
 */
#include "board/dice_simulated.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log_utils.h"

namespace gallop::board {

std::string DiceSimulated::RollStateName(int value, int letter) {
    return std::to_string(value) + (letter == 0 ? "a" : "b");
}

void DiceSimulated::Awake() {
    DiceAbstract::Awake();
    if (!Shadow) {
        if (engine::Transform* child = GetTransform().Find("Shadow")) {
            Shadow = engine::Ref<engine::SceneObject>(child->Object());
        }
    }
    if (engine::SceneObject* model = Model.Get()) {
        modelAnimator = engine::Ref<engine::Animator>(model->GetComponent<engine::Animator>());
    }
}

void DiceSimulated::Start() {
    // DiceAbstract::Start would set the number back to 1 while the animation rolls to another
    // value.
    if (rolled) {
        return;
    }
    DiceAbstract::Start();
    stopped = true;
}

engine::Animator* DiceSimulated::ModelAnimator() const {
    return modelAnimator.Get();
}

void DiceSimulated::RollNumber(int value) {
    if (value < 1 || value > 6) {
        framework::LogUtils::Error(LOG_TAG, "RollNumber: no face " + std::to_string(value));
        return;
    }
    if (!modelAnimator) {
        // The model may have been set after the die was created.
        if (engine::SceneObject* model = Model.Get()) {
            modelAnimator = engine::Ref<engine::Animator>(model->GetComponent<engine::Animator>());
        }
    }
    number = value;
    stopped = false;
    IsOnGround = false;
    rolled = true;
    // For value 4, a draw of 0 plays "4a" and a draw of 1 plays "4b".
    const std::string state = RollStateName(value, random.Next(2));
    if (engine::Animator* animator = modelAnimator.Get()) {
        animator->Play(state, ROLL_LAYER, 0.0f);
    } else {
        framework::LogUtils::Error(LOG_TAG, "RollNumber: '" + Object().Name() +
                                                "' has no model animator to play " + state);
    }
}

void DiceSimulated::OnGroundCollied() {
    // Further bounces of the same roll stop here, until RollNumber clears the flag again.
    if (IsOnGround) {
        return;
    }
    IsOnGround = true;
    if (!AudioSource) {
        AudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    }
    if (engine::AudioSource* source = AudioSource.Get();
        source != nullptr && !source->IsPlaying()) {
        source->Play();
    }
}

void DiceSimulated::LateUpdate() {
    // Comes before the stopped check so that the shadow also follows a resting die.
    FollowShadow();
    if (stopped) {
        return;
    }
    const engine::Animator* animator = modelAnimator.Get();
    if (animator == nullptr || animator->NormalizedTime(ROLL_LAYER) <= 1.0f) {
        return;
    }
    // Set before the callback, so the listener sees IsStopped() as true and a roll it starts from
    // there is not marked as stopped afterwards.
    stopped = true;
    if (DiceListener != nullptr) {
        DiceListener->OnDiceStopFromRoll();
    }
}

void DiceSimulated::FollowShadow() {
    engine::SceneObject* shadow = Shadow.Get();
    const engine::SceneObject* model = Model.Get();
    if (shadow == nullptr || model == nullptr) {
        return;
    }
    const glm::vec3 p = model->GetTransform().Position();
    // With the default height, a model at (0.4, 1.2, -0.1) puts the shadow at (0.4, 0.002, -0.1).
    shadow->GetTransform().SetPosition({p.x, ShadowHeight, p.z});
}

}  // namespace gallop::board

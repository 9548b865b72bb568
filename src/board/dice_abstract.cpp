/*
 * Sets up the state a die starts with: Awake finds the sound source and model, Start sets the face
 * and ground flag.
 */
#include "board/dice_abstract.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void DiceAbstract::Awake() {
    AudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!Model) {
        if (engine::Transform* child = GetTransform().Find("Model")) {
            Model = engine::Ref<engine::SceneObject>(child->Object());
        }
    }
}

void DiceAbstract::Start() {
    // Overwrites a number set earlier, so a subclass that can roll before Start has to guard this
    // call.
    number = 1;
    IsOnGround = true;
}

void DiceAbstract::ResetGroundPosition() {
    GetTransform().SetPosition(initGroundPosition);
    GetTransform().SetEulerAngles(initGroundRotation);
}

}  // namespace gallop::board

#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The two dice. Template "Board/Dice_<index>" (index 1 or 2) builds
//   Dice_<index>  (root at the die's resting place on the board)
//     Model       (the die: pips mesh, an animator with the twelve roll states "1a".."6b",
//                  a trigger box collider and a rigid body, for the ground contact)
//     Shadow      (a soft blob kept under the die by the dice code)
// Each roll clip is generated from a seed made of the die, the value and the letter, so
// every run plays the same tumble; it starts off the board's edge, bounces three times and
// ends at rest on the root with that value on top.
class DiceModel {
  public:
    static constexpr float SIZE = 0.5f;
    static constexpr float ROLL_SECONDS = 1.45f;
    // When every roll first touches the board.
    static constexpr float FIRST_CONTACT = 0.32f;
    // The die's faces: value v looks along this local axis.
    static glm::vec3 FaceNormal(int value);
    // The Euler angles (degrees) that put the value on top, yaw 0.
    static glm::vec3 RestEuler(int value);
    static std::string StateName(int value, int variant);
    static std::shared_ptr<engine::AnimationClip> MakeRollClip(int dieIndex, int value,
                                                               int variant);
    static std::string TemplatePath(int dieIndex);
    static void Build(engine::SceneObject& root, int dieIndex);
    // A flat collider whose top is the board's surface, for the dice's landing trigger.
    static engine::SceneObject& BuildGround(engine::SceneObject* parent, float radius);
};

}  // namespace gallop::content

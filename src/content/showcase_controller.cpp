#include "content/showcase_controller.h"

#include <random>

#include "content/dice_model.h"
#include "engine/animator.h"
#include "engine/app.h"
#include "engine/finger.h"
#include "engine/gestures.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace gallop::content {

void ShowcaseController::SetDice(engine::Animator* first, engine::Animator* second) {
    dice = {engine::Ref<engine::Animator>(first), engine::Ref<engine::Animator>(second)};
}

void ShowcaseController::Start() {
    // Show the dice at rest until the first tap.
    for (const auto& die : dice) {
        if (engine::Animator* animator = die.Get()) {
            animator->Play(DiceModel::StateName(1 + static_cast<int>(&die - dice.data()) * 4, 0), 0, 1.0f);
        }
    }
    tapConnection = engine::Input::GestureLayer().fingerTap.Connect(
        [this](const engine::Finger&) { Roll(); });
}

void ShowcaseController::LateUpdate() {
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
}

}  // namespace gallop::content

/*
 * Keeps a fixed pool of arrows, created once in Awake, and assigns them to the objects given to
 * Show. Show records the targets, places the arrows and starts their animations, then LateUpdate
 * places them again until Hide is called. Hide forgets the targets, so arrows on their way out
 * stay where they were last put. Targets, rectangles, animators and shown flags are parallel
 * arrays that share one index.
 */
#include "game_ui/arrow_pointers.h"

#include <algorithm>

#include "board/piece_behavior.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/log_utils.h"
#include "framework/ui/rect_transform_utils.h"

namespace gallop::game_ui {

using engine::Ref;

void ArrowPointers::Awake() {
    rectTransform = Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    for (int i = 0; i < ARROW_COUNT; ++i) {
        engine::SceneObject* arrow = engine::Resources::Instantiate(arrowTemplate, &Object());
        if (arrow == nullptr) {
            framework::LogUtils::Error("ArrowPointers", "no arrow from '" + arrowTemplate + "'");
            // The slot keeps empty Refs, which the other methods test for, so the remaining arrows
            // still work.
            continue;
        }
        arrow->SetName("Arrow_" + std::to_string(i));
        const auto index = static_cast<std::size_t>(i);
        arrowAnimators[index] = Ref<engine::Animator>(arrow->GetComponent<engine::Animator>());
        arrowRects[index] =
            Ref<engine::ui::RectTransform>(arrow->GetComponent<engine::ui::RectTransform>());
    }
}

engine::ui::RectTransform* ArrowPointers::Arrow(int index) const {
    return index >= 0 && index < ARROW_COUNT ? arrowRects[static_cast<std::size_t>(index)].Get()
                                             : nullptr;
}

engine::Animator* ArrowPointers::ArrowAnimator(int index) const {
    return index >= 0 && index < ARROW_COUNT ? arrowAnimators[static_cast<std::size_t>(index)].Get()
                                             : nullptr;
}

// Null entries are skipped without leaving a gap, so {A, null, B} puts A in slot 0 and B in slot
// 1. Once four targets are taken, the rest are ignored.
void ArrowPointers::Show(std::span<engine::SceneObject* const> gameObjects) {
    trackingObjects = {};
    trackingObjectCount = 0;
    for (engine::SceneObject* object : gameObjects) {
        if (object == nullptr || trackingObjectCount == ARROW_COUNT) {
            continue;
        }
        trackingObjects[static_cast<std::size_t>(trackingObjectCount++)] = object->GetRef();
    }
    isTrackPiece = !gameObjects.empty() && gameObjects.front() != nullptr &&
                   gameObjects.front()->GetComponent<board::PieceBehavior>() != nullptr;
    // Done before the show animation starts, so that an arrow does not first appear at its
    // previous target.
    PlaceArrows();
    for (int i = 0; i < ARROW_COUNT; ++i) {
        const bool show = i < trackingObjectCount;
        engine::Animator* animator = ArrowAnimator(i);
        // An arrow that was out and is no longer needed plays its hide, while one that was already
        // hidden is left alone.
        if (animator != nullptr && (show || arrowShown[static_cast<std::size_t>(i)])) {
            animator->Play(show ? SHOW_STATE : HIDE_STATE);
        }
        arrowShown[static_cast<std::size_t>(i)] = show;
    }
    if (engine::AudioSource* source = AudioSource.Get();
        source != nullptr && trackingObjectCount > 0) {
        source->Play();
    }
    // Set even when no target was accepted, so IsShowing tells that Show was the last request, not
    // that an arrow is visible.
    isShowing = true;
}

void ArrowPointers::Hide() {
    isShowing = false;
    trackingObjects = {};
    trackingObjectCount = 0;
    for (int i = 0; i < ARROW_COUNT; ++i) {
        engine::Animator* animator = ArrowAnimator(i);
        if (animator != nullptr && arrowShown[static_cast<std::size_t>(i)]) {
            animator->Play(HIDE_STATE);
        }
        arrowShown[static_cast<std::size_t>(i)] = false;
    }
}

void ArrowPointers::LateUpdate() {
    if (isShowing) {
        PlaceArrows();
    }
}

void ArrowPointers::PlaceArrows() {
    const engine::ui::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const float offset = isTrackPiece ? PieceOffsetY : DiceOffsetY;
    for (int i = 0; i < trackingObjectCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const engine::SceneObject* target = trackingObjects[index].Get();
        engine::ui::RectTransform* arrow = arrowRects[index].Get();
        if (target == nullptr || arrow == nullptr) {
            continue;
        }
        // The result is in this component's own rectangle, which is the parent of the arrows.
        const glm::vec2 point =
            framework::ui::RectTransformUtils::WorldPointToLocalPointInRectangle(
                target->GetTransform().Position(), CameraWorld.Get(), RenderCanvas.Get(), *rect);
        const engine::Animator* animator = arrowAnimators[index].Get();
        // The animation supplies only a height, added here because the position is overwritten on
        // each placement. With an offset of 90 and a bounce of 12 the arrow sits 102 units above
        // the target's point.
        const float bounce = animator != nullptr ? animator->Channel(BOUNCE_CHANNEL) : 0.0f;
        arrow->SetAnchoredPosition(point + glm::vec2(0.0f, offset + bounce));
    }
}

}  // namespace gallop::game_ui

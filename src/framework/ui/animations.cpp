/*
 * Builds the opacity and movement tweens that panels and popups share. FadeGroup is the base: the
 * fade in and fade out add an end step to it, and the bubble message chains two of its fades with
 * two rises. The callbacks hold checked references instead of bare pointers, so a step that runs
 * after its target is gone does nothing.
 */
#include "framework/ui/animations.h"

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace gallop::framework::ui {

using engine::Ref;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

// The start value comes from a getter on the group rather than from a constant, so a fade can
// begin at whatever opacity the group has, for example half-way through another one.
engine::TweenHandle Animations::FadeGroup(CanvasGroup& canvasGroup, float to, float duration) {
    const Ref<CanvasGroup> group(canvasGroup);
    engine::TweenHandle tween =
        engine::Tweens::FloatTo([group] { return group ? group->Alpha() : 0.0f; },
                                [group](const float& value) {
                                    if (group)
                                        group->SetAlpha(value);
                                },
                                to, duration);
    tween.SetTarget(&canvasGroup.Object()).SetUnscaled(true);
    return tween;
}

engine::TweenHandle Animations::AnimFadeIn(CanvasGroup& canvasGroup, float duration,
                                           std::function<void()> onDone) {
    const Ref<CanvasGroup> group(canvasGroup);
    engine::TweenHandle tween = FadeGroup(canvasGroup, 1.0f, duration);
    // The flags are set before the caller's callback, so that callback finds the group already
    // usable. The callback sits outside the group check and runs even if the group is gone, so it
    // must guard its own captures.
    tween.OnComplete([group, done = std::move(onDone)] {
        if (group) {
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        if (done)
            done();
    });
    return tween;
}

engine::TweenHandle Animations::AnimFadeOut(CanvasGroup& canvasGroup, float duration,
                                            std::function<void()> onDone) {
    const Ref<CanvasGroup> group(canvasGroup);
    engine::TweenHandle tween = FadeGroup(canvasGroup, 0.0f, duration);
    // Input is switched off at the end, not at the start: until then the group keeps the flags it
    // had.
    tween.OnComplete([group, done = std::move(onDone)] {
        if (group) {
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        if (done)
            done();
    });
    return tween;
}

// Without a delay the sequence lasts 1/3 s, plus `duration`, plus 1/3 s: a duration of 2 gives
// about 2.67 s.
engine::SequenceHandle Animations::AnimBubbleMessage(RectTransform& rectTransform, float duration,
                                                     float delay) {
    engine::SceneObject& object = rectTransform.Object();
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group == nullptr)
        group = &object.AddComponent<CanvasGroup>();
    const Ref<RectTransform> rect(rectTransform);
    // Taken once, so both rises aim at absolute heights: from y = 100 the message goes to 175 and
    // then to 250. Only y is written, and x is read afresh on each step, so a horizontal move made
    // meanwhile is kept.
    const glm::vec2 start = rectTransform.AnchoredPosition();
    const auto rise = [rect, start](float to, float seconds) {
        engine::TweenHandle tween = engine::Tweens::FloatTo(
            [rect] { return rect ? rect->AnchoredPosition().y : 0.0f; },
            [rect](const float& y) {
                if (rect)
                    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
            },
            to, seconds);
        tween.SetTarget(&rect->Object()).SetUnscaled(true);
        return tween;
    };
    engine::SequenceHandle sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(&object).SetUnscaled(true);
    if (delay > 0.0f)
        sequence.AppendInterval(delay);
    // Join ties a tween to the one appended before it, so each rise runs together with its fade,
    // and the interval between the two pairs is the hold.
    sequence.Append(FadeGroup(*group, 1.0f, BUBBLE_STEP_DURATION).SetEase(engine::Ease::IN_SINE))
        .Join(rise(start.y + BUBBLE_RISE, BUBBLE_STEP_DURATION).SetEase(engine::Ease::IN_SINE))
        .AppendInterval(duration)
        .Append(rise(start.y + 2.0f * BUBBLE_RISE, BUBBLE_STEP_DURATION)
                    .SetEase(engine::Ease::OUT_SINE))
        .Join(FadeGroup(*group, 0.0f, BUBBLE_STEP_DURATION).SetEase(engine::Ease::OUT_SINE));
    // The object may have been destroyed by other code before the end, hence the check before
    // destroying it here.
    const Ref<engine::SceneObject> owner(object);
    sequence.OnComplete([owner] {
        if (owner)
            engine::SceneObject::Destroy(owner.Get());
    });
    return sequence;
}

}  // namespace gallop::framework::ui

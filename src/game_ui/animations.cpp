/*
 * Plays a popup notification as one tween sequence of fades and upward moves around a hold, and
 * destroys the popup's object when it completes. The long and short variants differ only in the
 * hold time and use no delay. The sequence and the moves run on unscaled time with the popup's
 * object as target, and their callbacks hold Refs that are tested before use.
 */
#include "game_ui/animations.h"

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animations.h"
#include "framework/ui/popup_notification.h"

namespace gallop::game_ui {

using engine::Ref;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

engine::TweenHandle MoveY(RectTransform& rectTransform, float to, float seconds) {
    const Ref<RectTransform> rect(rectTransform);
    engine::TweenHandle tween =
        engine::Tweens::FloatTo([rect] { return rect ? rect->AnchoredPosition().y : 0.0f; },
                                [rect](const float& y) {
                                    // Reads x afresh on each step, so the tween drives y alone and
                                    // keeps a horizontal change made elsewhere.
                                    if (rect)
                                        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                                },
                                to, seconds);
    tween.SetTarget(&rectTransform.Object()).SetUnscaled(true);
    return tween;
}

}  // namespace

engine::SequenceHandle Animations::AnimShowPopupNotification(
    framework::ui::PopupNotification& popupNotification, float showDuration, float showDelay) {
    engine::SceneObject& object = popupNotification.Object();
    CanvasGroup* group = popupNotification.CanvasGroup();
    if (group == nullptr)
        group = &object.AddComponent<CanvasGroup>();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = &object.AddComponent<RectTransform>();
    // Both moves aim at heights counted from this start, so a popup at y = 100 rises to 175 and
    // then to 250.
    const float y0 = rect->AnchoredPosition().y;

    engine::SequenceHandle sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(&object).SetUnscaled(true);
    if (showDelay > 0.0f)
        sequence.AppendInterval(showDelay);
    // Join runs a tween beside the one appended before it, so each fade shares its third of a
    // second with a move. With a hold of 3 seconds the sequence lasts 1/3 + 3 + 1/3, about 3.67
    // seconds.
    sequence
        .Append(framework::ui::Animations::FadeGroup(*group, 1.0f, NOTIFICATION_STEP)
                    .SetEase(engine::Ease::IN_SINE))
        .Join(
            MoveY(*rect, y0 + NOTIFICATION_RISE, NOTIFICATION_STEP).SetEase(engine::Ease::IN_SINE))
        .AppendInterval(showDuration)
        .Append(MoveY(*rect, y0 + 2.0f * NOTIFICATION_RISE, NOTIFICATION_STEP)
                    .SetEase(engine::Ease::OUT_SINE))
        .Join(framework::ui::Animations::FadeGroup(*group, 0.0f, NOTIFICATION_STEP)
                  .SetEase(engine::Ease::OUT_SINE));
    // The object may be gone before the sequence ends, so completion goes through a Ref.
    const Ref<engine::SceneObject> owner(object);
    sequence.OnComplete([owner] {
        if (owner)
            engine::SceneObject::Destroy(owner.Get());
    });
    return sequence;
}

engine::SequenceHandle Animations::AnimShowPopupNotificationLong(
    framework::ui::PopupNotification& popupNotification) {
    return AnimShowPopupNotification(popupNotification, NOTIFICATION_LONG, 0.0f);
}

engine::SequenceHandle Animations::AnimShowPopupNotificationShort(
    framework::ui::PopupNotification& popupNotification) {
    return AnimShowPopupNotification(popupNotification, NOTIFICATION_SHORT, 0.0f);
}

}  // namespace gallop::game_ui

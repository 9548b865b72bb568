/*
 * Fades a canvas group in or out, or sets its state at once. AnimFade returns the tween and
 * reports its end through OnShowAnimDone or OnHideAnimDone; SetState calls neither. Both work on
 * the group given to SetCanvasGroup or found by Awake on the same object, and without one they log
 * a warning and change nothing.
 */
#include "framework/ui/anim_fade_canvas_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/log_utils.h"
#include "framework/ui/animations.h"

namespace gallop::framework::ui {

engine::ui::CanvasGroup* AnimFadeCanvasGroup::CanvasGroup() const {
    return canvasGroup.Get();
}

void AnimFadeCanvasGroup::SetCanvasGroup(engine::ui::CanvasGroup* group) {
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

void AnimFadeCanvasGroup::Awake() {
    // A group set before Awake wins over the object's own.
    if (!canvasGroup)
        canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

engine::TweenHandle AnimFadeCanvasGroup::AnimFade(bool visibility, float delay) {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        LogUtils::Warning(LOG_TAG, "no group to fade on '" + Object().Path() + "'");
        // Callers get an empty handle, and no completion callback runs.
        return {};
    }
    // The callbacks are read when the fade ends, so an owner may set them late.
    const engine::Ref<engine::Component> self(this);
    engine::TweenHandle tween =
        visibility ? Animations::AnimFadeIn(*group, fadeInDuration,
                                            [self, this] {
                                                // self is tested first, because the component may be
                                                // gone when the fade ends.
                                                if (self && OnShowAnimDone)
                                                    OnShowAnimDone();
                                            })
                   : Animations::AnimFadeOut(*group, fadeOutDuration, [self, this] {
                         if (self && OnHideAnimDone)
                             OnHideAnimDone();
                     });
    const std::optional<engine::Ease>& ease = visibility ? easeIn : easeOut;
    // With no ease set, the tween keeps the one it was created with.
    if (ease)
        tween.SetEase(*ease);
    if (delay > 0.0f)
        tween.SetDelay(delay);
    return tween;
}

void AnimFadeCanvasGroup::SetState(bool visibility) {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        LogUtils::Warning(LOG_TAG, "no group to set on '" + Object().Path() + "'");
        return;
    }
    // Input follows visibility, so a hidden group does not catch touches.
    group->SetInteractable(visibility);
    group->SetBlocksRaycasts(visibility);
    group->SetAlpha(visibility ? fadeInAlpha : fadeOutAlpha);
}

}  // namespace gallop::framework::ui

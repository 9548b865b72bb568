/*
 * Switches the dimming layer either at once, through UpdateState, or with a fade, through
 * AnimVisibility. Both keep pointer blocking in step with IsShowing, which AnimVisibility derives
 * from its target alpha. A missing group is logged and otherwise tolerated.
 */
#include "framework/ui/game/screen_dim.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/log_utils.h"
#include "framework/ui/animations.h"

namespace gallop::framework::ui::game {

engine::ui::CanvasGroup* ScreenDim::CanvasGroup() const {
    return canvasGroup.Get();
}
void ScreenDim::SetCanvasGroup(engine::ui::CanvasGroup* group) {
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

void ScreenDim::Awake() {
    // A group assigned before Awake is kept; the one on the same object is only a fallback.
    if (!canvasGroup)
        canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    IsShowing = false;
    UpdateState();
}

void ScreenDim::UpdateState() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no group");
        return;
    }
    group->SetAlpha(IsShowing ? SHOWN_ALPHA : 0.0f);
    group->SetBlocksRaycasts(IsShowing);
}

engine::TweenHandle ScreenDim::AnimVisibility(float toAlpha, float duration,
                                              std::function<void()> OnFadeDone) {
    // Any target other than exactly 0 counts as showing, so a fade to 0.3 blocks the pointer and a
    // fade to 0 frees it.
    IsShowing = toAlpha != 0.0f;
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no group");
        // Without a group the callback runs before this method returns, so a caller that continues
        // from it is not left waiting.
        if (OnFadeDone)
            OnFadeDone();
        return {};
    }
    group->SetBlocksRaycasts(IsShowing);
    engine::TweenHandle tween = Animations::FadeGroup(*group, toAlpha, duration);
    tween.SetEase(engine::Ease::LINEAR);
    if (OnFadeDone)
        tween.OnComplete(std::move(OnFadeDone));
    return tween;
}

}  // namespace gallop::framework::ui::game

/*
 * Keeps the visibility last asked for and passes it to a fader, either as an animated fade or as
 * an immediate state. Awake hooks the fader's two completion callbacks to the panel, which passes
 * them on as OnShown and OnHide, so after Show or Hide the events follow the animation and not the
 * call itself.
 */
#include "framework/ui/ui_panel.h"

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/ui/anim_fade_canvas_group.h"

namespace gallop::framework::ui {

AnimFadeCanvasGroup* UIPanel::Fader() const {
    return fader.Get();
}
void UIPanel::SetFader(AnimFadeCanvasGroup* value) {
    fader = engine::Ref<AnimFadeCanvasGroup>(value);
}

void UIPanel::Awake() {
    if (!fader)
        fader = engine::Ref<AnimFadeCanvasGroup>(GetComponent<AnimFadeCanvasGroup>());
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        // Both lambdas capture a raw `this`, which is why OnDestroy has to clear them.
        f->OnShowAnimDone = [this] { OnPanelShown(); };
        f->OnHideAnimDone = [this] { OnPanelHide(); };
    }
    SetVisibility(initialVisible);
}

void UIPanel::OnDestroy() {
    // The fader may outlive this component on the same object.
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        f->OnShowAnimDone = nullptr;
        f->OnHideAnimDone = nullptr;
    }
}

void UIPanel::Start() {
    if (autoShowOnStart)
        Show(0.0f);
}

void UIPanel::Fade(bool visibility, float delay) {
    visible = visibility;
    AnimFadeCanvasGroup* f = fader.Get();
    if (f == nullptr) {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no fader: only its flag changed");
        return;
    }
    f->AnimFade(visibility, delay);
}

void UIPanel::Show(float delay) {
    Fade(true, delay);
}
void UIPanel::Hide(float delay) {
    Fade(false, delay);
}

void UIPanel::SetVisibility(bool visibility) {
    visible = visibility;
    if (AnimFadeCanvasGroup* f = fader.Get())
        f->SetState(visibility);
}

void UIPanel::OnPanelShown() {
    OnShown.Invoke();
}

void UIPanel::OnPanelHide() {
    // Listeners run before the destruction is requested, so they can still use the panel and its
    // object.
    OnHide.Invoke();
    if (autoDestroyOnHide)
        engine::SceneObject::Destroy(&Object());
}

}  // namespace gallop::framework::ui

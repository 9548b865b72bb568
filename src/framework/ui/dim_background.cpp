/*
 * Drives the dimming layer through a fader component and passes the fader's end callbacks on as
 * OnShown and OnHide. Awake finds the fader and attaches the callbacks, and Start may then begin
 * the first fade.
 */
#include "framework/ui/dim_background.h"

#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/ui/anim_fade_canvas_group.h"

namespace gallop::framework::ui {

AnimFadeCanvasGroup* DimBackground::Fader() const {
    return fader.Get();
}
void DimBackground::SetFader(AnimFadeCanvasGroup* value) {
    fader = engine::Ref<AnimFadeCanvasGroup>(value);
}

// The callbacks are attached just here, so a fader given through SetFader has to be in place
// before this runs.
void DimBackground::Awake() {
    if (!fader)
        fader = engine::Ref<AnimFadeCanvasGroup>(GetComponent<AnimFadeCanvasGroup>());
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        f->OnShowAnimDone = [this] { OnShown.Invoke(); };
        f->OnHideAnimDone = [this] {
            OnHide.Invoke();
            // Destruction comes after OnHide, so listeners still find the object. autoDestroy is
            // read when the fade ends and can be changed until then.
            if (autoDestroy)
                engine::SceneObject::Destroy(&Object());
        };
    }
}

// The callbacks capture `this` and must not outlive it.
void DimBackground::OnDestroy() {
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        f->OnShowAnimDone = nullptr;
        f->OnHideAnimDone = nullptr;
    }
}

void DimBackground::Start() {
    if (autoShow)
        Show();
}

void DimBackground::Show() {
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        f->AnimFade(true, 0.0f);
    } else {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no fader");
    }
}

void DimBackground::Hide() {
    if (AnimFadeCanvasGroup* f = fader.Get()) {
        f->AnimFade(false, 0.0f);
    } else {
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no fader");
    }
}

// Sets the state without a fade, so neither OnShown nor OnHide is raised from here.
void DimBackground::SetVisibility(bool visibility) {
    visible = visibility;
    if (AnimFadeCanvasGroup* f = fader.Get())
        f->SetState(visibility);
}

}  // namespace gallop::framework::ui

/*
 * Plays a popup's show and hide as animator clips and turns the end of each clip into OnPanelShown
 * or OnPanelHide. OnCreated subscribes to the animator's end signal, and Show and Hide only start
 * a state. With no animator both complete at once.
 */
#include "framework/ui/game/base_animation_popup.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"

namespace gallop::framework::ui::game {

void BaseAnimationPopup::OnCreated() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + Object().Path() + "' has no clip animation");
        return;
    }
    // Unscaled time lets the clips run while the game's time is frozen.
    animator->SetUpdateMode(engine::Animator::UpdateMode::UNSCALED);
    // The state name tells which clip ended; states other than these two are ignored.
    clipEnd = animator->clipEnded.Connect([this](const std::string& state) {
        if (state == SHOW_STATE) {
            OnShowAnimComplete();
        } else if (state == HIDE_STATE) {
            OnHideAnimCompleted();
        }
    });
}

void BaseAnimationPopup::Show() {
    Object().SetActive(true);
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->Play(SHOW_STATE);
    } else {
        OnShowAnimComplete();  // nothing to play: shown at once
    }
    if (engine::AudioSource* sound = GetComponent<engine::AudioSource>())
        sound->Play();
}

void BaseAnimationPopup::Hide() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->Play(HIDE_STATE);
    } else {
        OnHideAnimCompleted();
    }
}

void BaseAnimationPopup::OnShowAnimComplete() {
    OnPanelShown.Invoke();
}

// Listeners are told first, and destruction follows after DESTROY_DELAY. With autoDestroy off the
// object remains and can be shown again.
void BaseAnimationPopup::OnHideAnimCompleted() {
    OnPanelHide.Invoke();
    if (autoDestroy)
        StartRoutine(DestroyLater(this));
}

// The popup comes in as a parameter because a coroutine keeps its parameters in its own frame
// across the wait.
engine::Routine BaseAnimationPopup::DestroyLater(BaseAnimationPopup* self) {
    engine::Wait delay = engine::Wait::RealSeconds(DESTROY_DELAY);
    co_await delay;
    engine::SceneObject::Destroy(&self->Object());
}

}  // namespace gallop::framework::ui::game

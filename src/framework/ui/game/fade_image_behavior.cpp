/*
 * Runs an image's fade in and fade out as one shared routine that writes the alpha frame by frame.
 * AnimShow and AnimHide differ only in the values they hand to Fade, and both stop a running fade
 * first so that two routines never write the alpha together. The fading flag is raised before the
 * routine starts and lowered by the routine itself at its end.
 */
#include "framework/ui/game/fade_image_behavior.h"

#include "engine/app/time.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/log_utils.h"

namespace gallop::framework::ui::game {

engine::ui::Image* FadeImageBehavior::Image() const {
    return image.Get();
}

bool FadeImageBehavior::IsFading() const {
    return fading && IsRoutineRunning(fade);
}

void FadeImageBehavior::Awake() {
    image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (!image)
        LogUtils::Warning(LOG_TAG, "'" + Object().Path() + "' has no image");
    // With autoShow off, the image stays transparent until a fade is asked for.
    SetAlpha(0.0f);
}

void FadeImageBehavior::Start() {
    if (autoShow)
        AnimShow();
}

void FadeImageBehavior::SetAlpha(float alpha) {
    if (engine::ui::Image* i = image.Get()) {
        engine::Color color = i->GetColor();
        color.a = alpha;
        i->SetColor(color);
    }
}

void FadeImageBehavior::AnimShow() {
    if (fading)
        StopRoutine(fade);
    fading = true;
    fade = StartRoutine(Fade(this, 0.0f, fadeInAlpha, fadeInDuration, false));
}

void FadeImageBehavior::AnimHide() {
    if (fading)
        StopRoutine(fade);
    fading = true;
    fade = StartRoutine(Fade(this, fadeInAlpha, fadeOutAlpha, fadeOutDuration, autoDestroy));
}

engine::Routine FadeImageBehavior::Fade(FadeImageBehavior* self, float from, float to,
                                        float duration, bool destroyAfter) {
    float t = 0.0f;
    // A zero length would divide by zero: such a fade lands on its end at once.
    while (duration > 0.0f && t <= duration) {
        // Linear blend: fading from 1 to 0 over 0.2 s, t = 0.05 gives 1 - 0.05 / 0.2 = 0.75.
        self->SetAlpha(from + (to - from) * t / duration);
        engine::Wait frame = engine::Wait::NextFrame();
        co_await frame;
        t += engine::Time::UnscaledDeltaTime();
    }
    // The last alpha set in the loop can fall short of the end value, so it is set exactly here.
    self->SetAlpha(to);
    engine::Wait last = engine::Wait::NextFrame();
    co_await last;
    self->fading = false;
    if (destroyAfter)
        engine::SceneObject::Destroy(&self->Object());
}

}  // namespace gallop::framework::ui::game

#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Image;
}

namespace gallop::framework::ui::game {

// Fades the alpha of the image on its object frame by frame (its colour channels stay), in
// real time: in when it starts (autoShow), out on AnimHide and then destroyed (autoDestroy).
// With t the time since the fade began (0 in its first frame), the alpha follows t / duration;
// the first frame past the duration sets the end alpha and the fade finishes one frame later.
// A fade of zero length sets the end alpha in its first frame. A new fade replaces a running one.
class FadeImageBehavior : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "FadeImageBehavior";

    engine::ui::Image* Image() const;
    bool IsFading() const;

    void AnimShow();
    void AnimHide();

    float fadeInAlpha = 1.0f;
    float fadeInDuration = 0.4f;
    float fadeOutAlpha = 0.0f;
    float fadeOutDuration = 0.2f;
    bool autoShow = true;
    bool autoDestroy = true;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Routine Fade(FadeImageBehavior* self, float from, float to, float duration,
                                bool destroyAfter);
    void SetAlpha(float alpha);

    engine::Ref<engine::ui::Image> image;
    engine::RoutineId fade = 0;
    bool fading = false;
};

}  // namespace gallop::framework::ui::game

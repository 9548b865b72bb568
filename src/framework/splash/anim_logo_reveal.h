#pragma once

#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"

namespace gallop::engine::inline scene {
class SceneObject;
}
namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::framework::splash {

// The maker's logo at start-up, painted rather than filmed: the emblem pops in, the name
// rises under it, both hold, then fade out together; OnAnimDone when that ends. Real time, so
// nothing that changes the time scale holds it up.
class AnimLogoReveal : public engine::Component {
  public:
    void SetParts(engine::ui::CanvasGroup* group, engine::SceneObject* emblem,
                  engine::SceneObject* wordmark);

    float emblemDuration = 0.45f;
    float wordmarkDelay = 0.25f;
    float wordmarkDuration = 0.35f;
    float holdDuration = 0.9f;
    float fadeOutDuration = 0.25f;
    // How far (UI units) the name rises while it fades in.
    float wordmarkRise = 40.0f;

    // Length of the whole reveal with these settings.
    float TotalDuration() const;

    engine::VoidEvent OnAnimDone;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::SceneObject> emblem;
    engine::Ref<engine::SceneObject> wordmark;
    engine::SequenceHandle sequence;
};

}  // namespace gallop::framework::splash

#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::framework::ui {

// Keeps one of two alternative layouts of a popup active: the landscape one while the screen is
// wider than tall, the portrait one otherwise. Checked every frame, so a rotation shows the
// other layout on the next frame; nothing changes while the aspect ratio stays.
class AutoSwitchLayout : public engine::Component {
  public:
    void SetLayouts(engine::SceneObject* portrait, engine::SceneObject* landscape);

    engine::Ref<engine::SceneObject> portraitModeLayoutTransform;
    engine::Ref<engine::SceneObject> landscapeModeLayoutTransform;
    float m_PreviousAspectRatio = 0.0f;

    // Applies the layout for this ratio unless it equals the last one (float tolerance).
    void Apply(float aspectRatio);

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace gallop::framework::ui

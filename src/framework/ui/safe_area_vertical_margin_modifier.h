#pragma once

#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RectTransform;
}

namespace gallop::framework::ui {

// Pushes a stretched panel's top and bottom edges in on screens with vertical insets, once,
// a frame after it starts (when layout and safe area have settled).
class SafeAreaVerticalMarginModifier : public engine::Component {
  public:
    bool Applied() const { return applied; }

    float modifiedMarginTop = 0.0f;
    float modifiedMarginBottom = 0.0f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Routine ApplyNextFrame(SafeAreaVerticalMarginModifier* self);
    void Apply();

    engine::Ref<engine::ui::RectTransform> rectTransform;
    bool applied = false;
};

}  // namespace gallop::framework::ui

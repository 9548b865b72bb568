#pragma once

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {

class Graphic;

// The base of controls: whether it can be used (its own flag and every opacity group above
// it), and its look for each state as a tint of its target graphic (normal, pressed while a
// pointer holds it, disabled).
class Selectable : public Component {
  public:
    struct ColorBlock {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag, enabled and active, and no group above switches interaction off.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value) { colors = value; }
    bool IsPressed() const { return pressed; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void SetPressed(bool value);
    void ApplyTint();

  private:
    bool interactable = true;
    bool pressed = false;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
};

}  // namespace gallop::engine::ui

#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace gallop::engine::ui {

class DrawList;
class RectTransform;
struct DrawContext;

// Something a canvas draws in its rectangle: an image, a raw image or a text. Drawn in
// hierarchy order (parents first, then children in sibling order), which is also the order in
// which pointers hit them, last drawn on top. A graphic with raycastTarget off is never hit;
// pointers fall through it to what lies below.
class Graphic : public Component {
  public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // A multiplier set by buttons and other controls for their pressed and disabled looks,
    // so the authored colour survives the transitions.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    Color EffectiveColor(float alpha) const;

    RectTransform& GetRectTransform() const;

    virtual void Populate(DrawList& list, const DrawContext& context) = 0;
    // Sizes the graphic asks of a layout; negative means no preference.
    virtual float PreferredWidth() { return -1.0f; }
    virtual float PreferredHeight(float /*width*/) { return -1.0f; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

}  // namespace gallop::engine::ui

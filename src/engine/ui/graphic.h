#pragma once

#include <cstddef>
#include <optional>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_filter.h"

namespace gallop::engine::ui {

class DrawList;
class RectTransform;
struct DrawContext;

// Something a canvas draws in its rectangle: an image, a raw image or a text. Drawn in
// hierarchy order (parents first, then children in sibling order), which is also the order in
// which pointers hit them, last drawn on top. Its pointer filter says whether pointers stop
// at it, pass it or ignore it.
class Graphic : public Component {
  public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    // The filter set, else the default of its kind: the face of a control (a pointer handler
    // on the graphic's own object: a button, an input field, a scroll list's viewport) stops,
    // anything else is decoration and ignores. Panels and blockers that must catch pointers
    // with no control of their own set STOP.
    PointerFilter GetPointerFilter() const;
    void SetPointerFilter(PointerFilter value) { pointerFilter = value; }
    // Back to the default of its kind.
    void ResetPointerFilter() { pointerFilter.reset(); }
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
    bool IsControlFace() const;

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<PointerFilter> pointerFilter;
    // Whether a handler is on the object, checked again when its component count changes:
    // the canvas asks for every graphic every frame.
    mutable std::size_t faceCheckedAt = static_cast<std::size_t>(-1);
    mutable bool controlFace = false;
};

}  // namespace gallop::engine::ui

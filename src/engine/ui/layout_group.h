#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace gallop::engine::ui {

// Arranges the children of its rectangle in a row (horizontal) or a column (vertical), in
// sibling order, with padding and spacing. Along each axis it either sets the children's
// sizes (control) to their preferred sizes, grown by their flexible share of the free room
// (force expand gives every child a share), or leaves their sizes and only positions them.
// Children that are inactive or ignore layout are left alone. The group's own preferred size
// is what its children need, so a content-size fitter can size it.
class LayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { childAlignment = value; }
    bool ChildControlWidth() const { return childControl[0]; }
    bool ChildControlHeight() const { return childControl[1]; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return childForceExpand[0]; }
    bool ChildForceExpandHeight() const { return childForceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool IsVertical() const { return vertical; }

    float MinSize(RectTransform::Axis axis, float width);
    float PreferredSize(RectTransform::Axis axis, float width);

    // The two passes: widths and x positions, then heights and y positions.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

  protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void Awake() override;
    void OnDestroy() override;

  private:
    RectTransform* OwnRect() const;
    std::vector<RectTransform*> LayoutChildren() const;
    float ChildSize(RectTransform& child, int axis, bool preferred, float width);
    float Measure(int axis, float width, bool preferred);
    void Arrange(int axis);

    mutable Ref<RectTransform> ownRect;
    bool vertical;
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
    bool childControl[2] = {true, true};
    bool childForceExpand[2] = {true, true};
};

}  // namespace gallop::engine::ui

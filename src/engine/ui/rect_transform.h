#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/rect.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;

// The rectangle of a UI element inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (equal anchors pin a point, different ones stretch); the pivot is the
// fraction of this rectangle that sits at the anchored position and about which it scales
// and rotates. Size = parent size × (anchorMax − anchorMin) + sizeDelta. The offsets are the
// distances of this rectangle's corners from its anchors, a second view of the same state.
//
// The canvas lays rectangles out top-down every frame; the object's transform then holds the
// pivot's position in the parent's space, so world corners, scale tweens and rotations follow
// the ordinary transform hierarchy.
class RectTransform : public Component {
  public:
    enum class Axis { HORIZONTAL, VERTICAL };

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 value) { anchorMin = value; }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value) { pivot = value; }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value; }

    // Lower-left corner relative to the lower-left anchor.
    glm::vec2 OffsetMin() const;
    // Upper-right corner relative to the upper-right anchor.
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // Pins both anchors and the pivot of one axis and sets the size along it.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the corners of the parent with zero offsets: fills the parent.
    void Stretch();

    // The rectangle of the last layout in this object's own space (relative to the pivot).
    const Rect& GetRect() const { return rect; }
    glm::vec2 Size() const { return {rect.width, rect.height}; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For a screen
    // overlay canvas world space is screen pixels.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Computes this rectangle inside the parent's rectangle (given in the parent's space)
    // and moves the transform to the pivot. Called by the canvas; callable to settle a
    // subtree at once.
    void Layout(const Rect& parentRect);
    // The parent's last rectangle, or an empty one when the parent has no RectTransform.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // The canvas sets its root rectangle directly.
    void SetRootRect(glm::vec2 size);

    // The UI components on this object, kept here so that layout and drawing, which visit
    // every rectangle every frame, never search component lists. Each of these components
    // registers when created and unregisters when destroyed.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        RectMask* mask = nullptr;
        LayoutElement* element = nullptr;
    };
    const Parts& GetParts() const { return parts; }
    static void Register(Component& part);
    static void Unregister(Component& part);

    // The rectangles of the child objects in sibling order (null for a child without one).
    const std::vector<RectTransform*>& RectChildren();

    // Everything below lies inside this rectangle (a list's row): once the rectangle is wholly
    // clipped away, the canvas neither lays out, draws nor hits anything below it, so a long
    // list costs little more than the rows in view. Off by default.
    void SetBoundsChildren(bool value);
    bool BoundsChildren() const { return boundsChildren; }
    // Clipped away with its subtree at the canvas's last draw (only with BoundsChildren).
    bool SubtreeCulled() const { return subtreeCulled; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct ChildEntry {
        const Transform* transform;
        std::uint64_t objectId;
    };

    void Attach(Component& part);
    void Detach(const Component& part);
    void InvalidateParentChildren();

    friend class Canvas;

    Parts parts;
    bool awoken = false;
    bool boundsChildren = false;
    bool subtreeCulled = false;
    bool childrenValid = false;
    std::vector<ChildEntry> childEntries;
    std::vector<RectTransform*> children;
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    Rect rect;
};

}  // namespace gallop::engine::ui

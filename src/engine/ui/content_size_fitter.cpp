/*
 * Resizes the object's rectangle to what its content reports, width before height, because the
 * height is asked for at the width the first step has just laid out.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

void ContentSizeFitter::Awake() {
    RectTransform::Register(*this);
}
void ContentSizeFitter::OnDestroy() {
    RectTransform::Unregister(*this);
}

void ContentSizeFitter::Fit() {
    RectTransform* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    const Rect parent = rect->ParentRect();
    const auto size = [&](RectTransform::Axis axis, FitMode mode, float width) {
        return mode == FitMode::MIN_SIZE ? LayoutUtility::MinSize(*rect, axis, width)
                                         : LayoutUtility::PreferredSize(*rect, axis, width);
    };
    if (horizontalFit != FitMode::UNCONSTRAINED) {
        rect->SetSizeWithCurrentAnchors(
            RectTransform::Axis::HORIZONTAL,
            size(RectTransform::Axis::HORIZONTAL, horizontalFit, -1.0f));
        // Lays the rectangle out again at once, so that the width read below for the vertical fit
        // is the fitted one. Without this a wrapped text could be given the height that suited its
        // old width.
        rect->Layout(parent);
    }
    if (verticalFit != FitMode::UNCONSTRAINED) {
        rect->SetSizeWithCurrentAnchors(
            RectTransform::Axis::VERTICAL,
            size(RectTransform::Axis::VERTICAL, verticalFit, rect->GetRect().width));
        rect->Layout(parent);
    }
}

}  // namespace gallop::engine::ui

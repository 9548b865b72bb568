/*
 * Answers how small, how large and how stretchable a UI element wants to be along one axis, using
 * the parts cached on its rectangle. Minimum and preferred sizes fall through from an enabled
 * LayoutElement to an enabled LayoutGroup, and preferred sizes then on to the graphic. Group
 * answers call back into the group's own measuring. Nothing is stored here, so the results follow
 * the current state of the parts.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace gallop::engine::ui {

namespace {

const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* element = rect.GetParts().element;
    return element != nullptr && element->Enabled() ? element : nullptr;
}

LayoutGroup* GroupOf(const RectTransform& rect) {
    LayoutGroup* group = rect.GetParts().layoutGroup;
    return group != nullptr && group->Enabled() ? group : nullptr;
}

// A negative width selects the width from the last layout, so a height asked for that way is
// current only if the widths were settled first.
float WidthHint(const RectTransform& rect, float width) {
    return width >= 0.0f ? width : rect.GetRect().width;
}

}  // namespace

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.Object().ActiveInHierarchy())
        return false;
    const LayoutElement* element = ElementOf(rect);
    return element == nullptr || !element->IgnoreLayout();
}

float LayoutUtility::MinSize(RectTransform& rect, RectTransform::Axis axis, float width) {
    const bool horizontal = axis == RectTransform::Axis::HORIZONTAL;
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = horizontal ? element->MinWidth() : element->MinHeight();
        // A negative override counts as unset and falls through to the group, while 0 is a real
        // answer and stops the search.
        if (value >= 0.0f)
            return value;
    }
    if (LayoutGroup* group = GroupOf(rect)) {
        return group->MinSize(axis, WidthHint(rect, width));
    }
    return 0.0f;
}

float LayoutUtility::PreferredSize(RectTransform& rect, RectTransform::Axis axis, float width) {
    const bool horizontal = axis == RectTransform::Axis::HORIZONTAL;
    float minimum = 0.0f;
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = horizontal ? element->PreferredWidth() : element->PreferredHeight();
        // Kept outside this block because the minimum still bounds the group's or graphic's answer
        // below. With a minimum width of 80 and no preferred override, a text that asks for 50
        // reports 80.
        minimum = std::max(0.0f, horizontal ? element->MinWidth() : element->MinHeight());
        if (value >= 0.0f)
            return std::max(value, minimum);
    }
    if (LayoutGroup* group = GroupOf(rect)) {
        return std::max(minimum, group->PreferredSize(axis, WidthHint(rect, width)));
    }
    if (Graphic* graphic = rect.GetParts().graphic; graphic != nullptr && graphic->Enabled()) {
        const float value = horizontal ? graphic->PreferredWidth()
                                       : graphic->PreferredHeight(WidthHint(rect, width));
        return std::max(minimum, std::max(0.0f, value));
    }
    return minimum;
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = axis == RectTransform::Axis::HORIZONTAL ? element->FlexibleWidth()
                                                                    : element->FlexibleHeight();
        // Only a LayoutElement can make an element flexible; a nested group or a graphic
        // contributes 0 here.
        if (value >= 0.0f)
            return value;
    }
    return 0.0f;
}

}  // namespace gallop::engine::ui

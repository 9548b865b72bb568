/*
 * Recomputes layout at once by walking down a tree of rectangles and applying layout groups and
 * size fitters on the way back up.
 */
#include "framework/ui/content_fitter_refresh.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace gallop::framework::ui {

void ContentFitterRefresh::Refresh() {
    RefreshRect(GetComponent<engine::ui::RectTransform>());
}

// The null check also covers a child without a rectangle: the walk ends there and does not reach
// what lies beneath it.
void ContentFitterRefresh::RefreshRect(engine::ui::RectTransform* rect) {
    if (rect == nullptr || !rect->Object().ActiveInHierarchy())
        return;
    // Children go first because a parent's arrangement and fitted size can depend on theirs.
    for (const engine::Transform* child : rect->GetTransform().Children()) {
        RefreshRect(child->Object().GetComponent<engine::ui::RectTransform>());
    }
    if (auto* group = rect->Object().GetComponent<engine::ui::LayoutGroup>();
        group != nullptr && group->Enabled()) {
        // Width is settled before height, since a height can depend on the width, as with wrapped
        // text.
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
    }
    if (auto* fitter = rect->Object().GetComponent<engine::ui::ContentSizeFitter>();
        fitter != nullptr && fitter->Enabled()) {
        fitter->Fit();
    }
}

}  // namespace gallop::framework::ui

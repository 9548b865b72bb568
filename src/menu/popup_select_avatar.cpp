/*
 * Builds a grid of clickable avatar items from templates and keeps a marker over the selected one.
 * Creation empties the item parent, fills it row by row and connects the report sent when the
 * panel hides. A click passes through SetSelectItem, which stores the index and raises a flag; the
 * next Update sees the flag and has MoveIconSelect place the marker.
 */
#include "menu/popup_select_avatar.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/common_tags.h"
#include "framework/log_utils.h"
#include "framework/ui/rect_transform_utils.h"

namespace gallop::menu {

void PopupSelectAvatar::OnCreated() {
    BaseAnimationPopup::OnCreated();
    if (engine::SceneObject* parent = ItemParent.Get()) {
        engine::Transform& transform = parent->GetTransform();
        // Counting down leaves the lower indices valid as children go, and stopping above 0 keeps
        // the unsigned counter from wrapping when there are none.
        for (std::size_t i = transform.ChildCount(); i > 0; --i) {
            engine::SceneObject::DestroyImmediate(&transform.Child(i - 1)->Object());
        }
        engine::SceneObject* row = nullptr;
        for (std::size_t i = 0; i < SelectableAvatarIcons.size(); ++i) {
            // Six icons at four per row start rows at 0 and 4, holding four and two items. Without
            // a row template the items go straight under the parent.
            if (i % ITEMS_PER_ROW == 0) {
                row = rowTemplate ? &rowTemplate(*parent) : parent;
            }
            const int index = static_cast<int>(i);
            if (itemTemplate) {
                engine::SceneObject& item = itemTemplate(*row, SelectableAvatarIcons[i], index,
                                                         [this, index] { SetSelectItem(index); });
                Items.push_back(item.GetRef());
            }
        }
    }
    // selectItem is read when the panel hides, so the last click counts.
    hidden = OnPanelHide.Connect([this] { OnAvatarSelected.Invoke(selectItem); });
    // The marker shows the selection from the first frame, preselected or not.
    needUpdateIconSelect = true;
}

// May run before OnCreated to preselect, since creation leaves selectItem alone.
void PopupSelectAvatar::SetSelectItem(int i) {
    selectItem = i;
    needUpdateIconSelect = true;
    framework::LogUtils::Log(LOG_TAG, "SetSelectItem: " + std::to_string(i));
}

void PopupSelectAvatar::Update() {
    if (needUpdateIconSelect) {
        MoveIconSelect();
        needUpdateIconSelect = false;
    }
}

void PopupSelectAvatar::MoveIconSelect() {
    engine::ui::RectTransform* marker = IconSelect.Get();
    // With no item at that index, the marker stays where it is.
    if (marker == nullptr || selectItem < 0 || selectItem >= static_cast<int>(Items.size())) {
        return;
    }
    engine::SceneObject* item = Items[static_cast<std::size_t>(selectItem)].Get();
    engine::Transform* markerParent = marker->Object().GetTransform().Parent();
    if (item == nullptr || markerParent == nullptr) {
        return;
    }
    auto* itemRect = item->GetComponent<engine::ui::RectTransform>();
    auto* parentRect = markerParent->Object().GetComponent<engine::ui::RectTransform>();
    if (itemRect == nullptr || parentRect == nullptr) {
        return;
    }
    engine::ui::Canvas* canvas = nullptr;
    if (engine::SceneObject* tagged =
            engine::SceneObject::FindWithTag(framework::CommonTags::MainCanvas)) {
        canvas = tagged->GetComponent<engine::ui::Canvas>();
    }
    // The canvas tagged as main is preferred; the root canvas above this popup is the fallback.
    if (canvas == nullptr) {
        canvas = engine::ui::Canvas::RootCanvasOf(Object());
    }
    if (canvas == nullptr) {
        return;
    }
    // The items were made this frame or moved by a layout not yet run: lay them out first.
    canvas->Rebuild();
    glm::vec2 position = framework::ui::RectTransformUtils::TranslateLocalPointBetweenRectangles(
        engine::Camera::Main(), canvas, *itemRect, *parentRect);
    // The offset scales with the item: at 100 by 100 the marker lands 20 right of and 40 below the
    // translated point.
    const engine::Rect& rect = itemRect->GetRect();
    position.x += MARKER_OFFSET_X * rect.width;
    position.y += MARKER_OFFSET_Y * rect.height;
    marker->SetAnchoredPosition(position);
}

}  // namespace gallop::menu

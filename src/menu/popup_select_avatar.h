#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class RectTransform;
class Sprite;
}  // namespace gallop::engine::ui

namespace gallop::menu {

// Picks the profile's avatar from the choosable ones (picker item i is avatar i + 2). When
// created it replaces whatever ItemParent holds with one item per icon, in rows of
// ITEMS_PER_ROW; a click selects an item, and the marker moves onto it at the next frame.
// Closing the picker always reports the selection through OnAvatarSelected, so closing
// without touching an item reports the preselected one.
class PopupSelectAvatar : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupSelectAvatar";
    static constexpr int ITEMS_PER_ROW = 4;
    // The marker sits on the item's lower-right: these fractions of its size from its pivot.
    static constexpr float MARKER_OFFSET_X = 0.2f;
    static constexpr float MARKER_OFFSET_Y = -0.4f;

    // Builds one item under the row: an image with a button that calls onClick.
    using ItemTemplate = std::function<engine::SceneObject&(
        engine::SceneObject& row, std::shared_ptr<const engine::ui::Sprite> icon, int index,
        std::function<void()> onClick)>;
    // Builds an empty row under the item parent.
    using RowTemplate = std::function<engine::SceneObject&(engine::SceneObject& itemParent)>;

    void SetSelectItem(int i);
    int SelectedItem() const { return selectItem; }

    std::vector<std::shared_ptr<const engine::ui::Sprite>> SelectableAvatarIcons;
    engine::Ref<engine::ui::RectTransform> IconSelect;
    engine::Ref<engine::SceneObject> ItemParent;
    ItemTemplate itemTemplate;
    RowTemplate rowTemplate;
    engine::IntEvent OnAvatarSelected;
    std::vector<engine::Ref<engine::SceneObject>> Items;

  protected:
    void OnCreated() override;
    void Update() override;

  private:
    void MoveIconSelect();

    int selectItem = 0;
    bool needUpdateIconSelect = false;
    engine::Connection hidden;
};

}  // namespace gallop::menu

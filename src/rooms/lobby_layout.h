#pragma once

#include <glm/vec2.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RectTransform;
}

namespace gallop::rooms {

// Places the lobby's parts in its rectangle (the safe area), for its shape. Tall: the title
// row, the statistics, the room list and the four buttons two by two at the bottom (the public
// ways in above, the private ones below). Wide: a side column with the title, the statistics
// and the four buttons two by two at its foot, and the room list filling the rest. Checked every
// frame before layout, so a turned phone or a resized window is laid out again at once.
class LobbyLayout : public engine::Component {
  public:
    static constexpr float MARGIN = 32.0f;
    static constexpr float GAP = 24.0f;
    static constexpr float BACK_SIZE = 112.0f;
    static constexpr float TITLE_HEIGHT = 112.0f;
    static constexpr float STATS_HEIGHT = 240.0f;
    // The statistics' extra row while this game hosts: where friends connect.
    static constexpr float HOST_ROW_HEIGHT = 68.0f;
    static constexpr float BUTTON_HEIGHT = 120.0f;
    // The wide side column's share of the width, and its bounds.
    static constexpr float SIDE_SHARE = 0.36f;
    static constexpr float SIDE_MIN = 560.0f;
    static constexpr float SIDE_MAX = 900.0f;

    // Set by the builder.
    engine::Ref<engine::ui::RectTransform> Back;
    engine::Ref<engine::ui::RectTransform> Title;
    engine::Ref<engine::ui::RectTransform> Stats;
    engine::Ref<engine::ui::RectTransform> Rooms;
    engine::Ref<engine::ui::RectTransform> QuickJoin;
    engine::Ref<engine::ui::RectTransform> Create;
    engine::Ref<engine::ui::RectTransform> CreatePrivate;
    engine::Ref<engine::ui::RectTransform> JoinCode;
    engine::Ref<engine::SceneObject> HostRow;

    // Lays the parts out for a rectangle of that size (what Update does when it changes).
    void Apply(glm::vec2 size);
    bool Wide() const { return wide; }

  protected:
    void Update() override;

  private:
    bool HostRowShown() const;

    glm::vec2 applied{-1.0f, -1.0f};
    bool appliedHostRow = false;
    bool wide = false;
};

}  // namespace gallop::rooms

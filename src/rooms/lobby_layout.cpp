/*
 * Turns one size into anchored placements for the lobby's title, statistics, room list and
 * buttons, in a tall or a wide arrangement. Update measures the component's own rectangle each
 * frame and calls Apply when the size or the host row's visibility differs from what was last laid
 * out. Apply records both before placing, so a direct call counts as done and the next Update at
 * that size changes nothing.
 */
#include "rooms/lobby_layout.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/placement.h"
#include "engine/ui/rect_transform.h"

namespace gallop::rooms {
namespace {

using engine::ui::Anchor;
using engine::ui::Placement;

void Place(const engine::Ref<engine::ui::RectTransform>& rect, const Placement& placement) {
    if (engine::ui::RectTransform* target = rect.Get()) {
        placement.ApplyTo(*target);
    }
}

}  // namespace

void LobbyLayout::Update() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 size{rect->GetRect().width, rect->GetRect().height};
    // An empty rectangle is skipped. The applied size starts at -1 by -1, so the first real size
    // is always laid out.
    if (size.x > 0.0f && size.y > 0.0f && (size != applied || HostRowShown() != appliedHostRow)) {
        Apply(size);
    }
}

bool LobbyLayout::HostRowShown() const {
    const engine::SceneObject* row = HostRow.Get();
    return row != nullptr && row->ActiveSelf();
}

void LobbyLayout::Apply(glm::vec2 size) {
    applied = size;
    appliedHostRow = HostRowShown();
    // A square counts as tall.
    wide = size.x > size.y;
    const float statsHeight = STATS_HEIGHT + (appliedHostRow ? HOST_ROW_HEIGHT : 0.0f);
    const float top = MARGIN + TITLE_HEIGHT + GAP;     // below the title row
    const float buttons = 2.0f * BUTTON_HEIGHT + GAP;  // the two rows of buttons
    Place(Back, {.anchor = Anchor::TOP_LEFT,
                 .position = {MARGIN, -MARGIN},
                 .size = {BACK_SIZE, BACK_SIZE}});
    // Two by two in a column of that width from the left edge's margin: the public ways in on
    // the upper row, the private ones below.
    const auto placeButtons = [this](float columnWidth) {
        // Tall and 1080 wide, the column is 1016, so a button gets (1016 - 24) / 2 = 496 and the
        // second one runs from 552 to 1048, the right margin.
        const float width = std::max(0.0f, (columnWidth - GAP) / 2.0f);
        const float upper = MARGIN + BUTTON_HEIGHT + GAP;
        Place(QuickJoin, {.anchor = Anchor::BOTTOM_LEFT,
                          .position = {MARGIN, upper},
                          .size = {width, BUTTON_HEIGHT}});
        Place(Create, {.anchor = Anchor::BOTTOM_LEFT,
                       .position = {MARGIN + width + GAP, upper},
                       .size = {width, BUTTON_HEIGHT}});
        Place(JoinCode, {.anchor = Anchor::BOTTOM_LEFT,
                         .position = {MARGIN, MARGIN},
                         .size = {width, BUTTON_HEIGHT}});
        Place(CreatePrivate, {.anchor = Anchor::BOTTOM_LEFT,
                              .position = {MARGIN + width + GAP, MARGIN},
                              .size = {width, BUTTON_HEIGHT}});
    };
    if (!wide) {
        Place(Title, {.anchor = Anchor::FILL_TOP,
                      .position = {0.0f, -MARGIN},
                      .size = {0.0f, TITLE_HEIGHT},
                      .inset = {MARGIN + BACK_SIZE + GAP, MARGIN + BACK_SIZE + GAP, 0.0f, 0.0f}});
        Place(Stats, {.anchor = Anchor::FILL_TOP,
                      .position = {0.0f, -top},
                      .size = {0.0f, statsHeight},
                      .inset = {MARGIN, MARGIN, 0.0f, 0.0f}});
        // Without the host row the list starts 168 + 240 + 24 = 432 below the top and ends 32 +
        // 264 + 24 = 320 above the bottom.
        Place(Rooms, {.anchor = Anchor::FILL,
                      .inset = {MARGIN, MARGIN, top + statsHeight + GAP, MARGIN + buttons + GAP}});
        placeButtons(size.x - 2.0f * MARGIN);
        return;
    }
    // A width of 1920 gives 691.2. Below about 1556 the minimum holds, above 2500 the maximum.
    const float side = std::clamp(size.x * SIDE_SHARE, SIDE_MIN, SIDE_MAX);
    const float sideInner = side - 2.0f * MARGIN;
    Place(Title, {.anchor = Anchor::TOP_LEFT,
                  .position = {MARGIN + BACK_SIZE + GAP, -MARGIN},
                  .size = {side - MARGIN - BACK_SIZE - 2.0f * GAP, TITLE_HEIGHT}});
    Place(
        Stats,
        {.anchor = Anchor::TOP_LEFT, .position = {MARGIN, -top}, .size = {sideInner, statsHeight}});
    placeButtons(sideInner);
    // The side width already includes the column's right margin, which separates the list from it.
    Place(Rooms, {.anchor = Anchor::FILL, .inset = {side, MARGIN, MARGIN, MARGIN}});
}

}  // namespace gallop::rooms

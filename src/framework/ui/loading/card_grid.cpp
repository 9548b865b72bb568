/*
 * Recomputes the card layout on each Update, so it follows changes in the screen's shape and in
 * the set of active children. Update gathers the active child rectangles, asks Arrange for the
 * grid, and then gives each card anchors as fractions of the parent. Position follows child order.
 */
#include "framework/ui/loading/card_grid.h"

#include <glm/vec2.hpp>
#include <vector>

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace gallop::framework::ui::loading {

void CardGrid::Arrange(int count, bool wide, int& columns, int& rows) {
    if (count <= 0) {
        columns = rows = 0;
        return;
    }
    // On a wide screen four cards form one row of 4; the 2 by 2 case applies only to a tall or
    // square screen.
    if (wide) {
        columns = count;
        rows = 1;
    } else if (count == 4) {
        columns = 2;
        rows = 2;
    } else {
        columns = 1;
        rows = count;
    }
}

void CardGrid::Update() {
    std::vector<engine::ui::RectTransform*> cards;
    for (engine::Transform* child : Object().GetTransform().Children()) {
        if (!child->Object().ActiveSelf()) {
            continue;
        }
        if (auto* rect = child->Object().GetComponent<engine::ui::RectTransform>()) {
            cards.push_back(rect);
        }
    }
    int columns = 0;
    int rows = 0;
    Arrange(static_cast<int>(cards.size()), engine::Screen::Width() > engine::Screen::Height(),
            columns, rows);
    const glm::vec2 half{spacing * 0.5f};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // With no cards the column count is 0, but the loop body is then never entered, so nothing
        // divides by it.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Seat order reads left to right, top to bottom.
        const glm::vec2 min{static_cast<float>(column) / static_cast<float>(columns),
                            1.0f - static_cast<float>(row + 1) / static_cast<float>(rows)};
        // Rows are subtracted from 1 because y grows upwards. In a 2 by 2 grid, card 2 has column
        // 0 and row 1, so it spans (0, 0) to (0.5, 0.5).
        const glm::vec2 max{static_cast<float>(column + 1) / static_cast<float>(columns),
                            1.0f - static_cast<float>(row) / static_cast<float>(rows)};
        cards[i]->SetAnchors(min, max);
        // Half the spacing on each side adds up between neighbours: 24 gives 12 per card and a gap
        // of 24.
        cards[i]->SetOffsetMin(half);
        cards[i]->SetOffsetMax(-half);
    }
}

}  // namespace gallop::framework::ui::loading

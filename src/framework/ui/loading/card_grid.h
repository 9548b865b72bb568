#pragma once

#include "engine/scene/component.h"

namespace gallop::framework::ui::loading {

// Lays its active child rectangles out as equal cells that follow the screen's shape: one row
// on a wide screen; on a tall one a column, or two columns for four cards (so each card stays
// wide enough for a name). Each cell is inset by `spacing` / 2 on every side.
class CardGrid : public engine::Component {
  public:
    float spacing = 24.0f;

    // Columns and rows for that many cards on a screen of that shape.
    static void Arrange(int count, bool wide, int& columns, int& rows);

  protected:
    void Update() override;
};

}  // namespace gallop::framework::ui::loading

#pragma once

#include "engine/ui/layout_group.h"

namespace gallop::engine::ui {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace gallop::engine::ui

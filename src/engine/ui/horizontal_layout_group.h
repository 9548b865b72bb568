#pragma once

#include "engine/ui/layout_group.h"

namespace gallop::engine::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace gallop::engine::ui

#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RectTransform;
}

namespace gallop::framework::ui {

// Settles the automatic layout of its rectangle and everything below at once, children
// before parents, after their content changed.
class ContentFitterRefresh : public engine::Component {
  public:
    void Refresh();
    // The settle pass for any rectangle; an inactive object stops it, children included.
    static void RefreshRect(engine::ui::RectTransform* rect);
};

}  // namespace gallop::framework::ui

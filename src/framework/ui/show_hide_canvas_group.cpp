/*
 * Stores references to panels and looks them up by index with a range check.
 */
#include "framework/ui/show_hide_canvas_group.h"

#include <string>

#include "framework/log_utils.h"
#include "framework/ui/ui_panel.h"

namespace gallop::framework::ui {

void ShowHideCanvasGroup::SetPanels(const std::vector<UIPanel*>& value) {
    // Replaces the old list, keeping the order given because positions serve as indices.
    panels.clear();
    for (UIPanel* panel : value)
        panels.emplace_back(panel);
}

UIPanel* ShowHideCanvasGroup::Panel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= panels.size()) {
        LogUtils::Warning(LOG_TAG, "no panel at index " + std::to_string(index));
        return nullptr;
    }
    // An emptied reference gives null here without a warning.
    return panels[static_cast<std::size_t>(index)].Get();
}

}  // namespace gallop::framework::ui

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::framework::ui {

class UIPanel;

// The menu's panels in one array, indexed by menu value.
class ShowHideCanvasGroup : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "ShowHideCanvasGroup";

    void SetPanels(const std::vector<UIPanel*>& panels);
    std::size_t Count() const { return panels.size(); }
    // Null (and logged) for an index outside the array or a destroyed panel.
    UIPanel* Panel(int index) const;

  private:
    std::vector<engine::Ref<UIPanel>> panels;
};

}  // namespace gallop::framework::ui

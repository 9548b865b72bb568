/*
 * Declares a popup whose Show and Hide take effect within the call, by setting one group's opacity
 * and input flags.
 */
#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "framework/ui/abstract_popup.h"

namespace gallop::engine::ui {
class CanvasGroup;
}

namespace gallop::framework::ui {

// A popup that appears and disappears at once through its group.
class BaseAlphaPopup : public AbstractPopup {
  public:
    static constexpr std::string_view LOG_TAG = "BaseAlphaPopup";

    engine::ui::CanvasGroup* PopupCanvasGroup() const;
    void SetPopupCanvasGroup(engine::ui::CanvasGroup* group);

    void Show() override;
    void Hide() override;

  protected:
    void OnCreated() override;

  private:
    void Apply(bool visible);

    // May be empty; Apply then logs a warning and changes nothing, while Show still raises
    // OnPopupShown.
    engine::Ref<engine::ui::CanvasGroup> popupCanvasGroup;
};

}  // namespace gallop::framework::ui

#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "framework/ui/abstract_popup.h"

namespace gallop::framework::ui {

class AnimPopupCommon;

// A popup animated by the AnimPopupCommon on its object: OnPopupShown when the show
// animation ends; OnPopupHide (and destruction) when the hide animation ends. Hiding during
// the show does not stop the show: both run side by side.
class BaseAnimationPopup : public AbstractPopup {
  public:
    static constexpr std::string_view LOG_TAG = "BaseAnimationPopup";

    AnimPopupCommon* PopupAnim() const;

    void Show() override;
    void Hide() override;
    void OnShowAnimComplete();
    void OnHideAnimCompleted();

  protected:
    void OnCreated() override;
    void OnDestroy() override;

  private:
    engine::Ref<AnimPopupCommon> popupAnim;
};

}  // namespace gallop::framework::ui

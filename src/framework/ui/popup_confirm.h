#pragma once

#include <memory>
#include <string>

#include "engine/event_types.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "framework/ui/base_animation_popup.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// A yes/no dialog of the framework family. Yes only raises its event (the listener decides
// what happens, the popup stays open); No raises its event and then hides the popup unless
// AutoHidePopupOnNo is off. Its buttons' clicks are bound to OnBtnYesClicked and
// OnBtnNoClicked by its template.
class PopupConfirm : public BaseAnimationPopup {
  public:
    struct Parts {
        engine::ui::Text* txtTitle = nullptr;
        engine::ui::Text* txtMessage = nullptr;
        engine::ui::Text* txtBtnYes = nullptr;
        engine::ui::Text* txtBtnNo = nullptr;
        engine::ui::Image* ImgBtnYes = nullptr;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainGreen;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainRed;
    };
    // Wired by the template.
    void SetParts(const Parts& parts);

    void OnBtnYesClicked();
    void OnBtnNoClicked();
    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message);
    void SetBtnYes(const std::string& text);
    void SetBtnNo(const std::string& text);
    void HideBtnYes();
    void UseButtonPositiveGreen();
    void UseButtonPositiveRed();

    bool AutoHidePopupOnNo = true;
    engine::VoidEvent OnBtnYesClickEvent;
    engine::VoidEvent OnBtnNoClickEvent;

  private:
    void UseButtonSprite(const std::shared_ptr<const engine::ui::Sprite>& sprite);

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtBtnYes;
    engine::Ref<engine::ui::Text> txtBtnNo;
    engine::Ref<engine::ui::Image> imgBtnYes;
    std::shared_ptr<const engine::ui::Sprite> spriteBtnMainGreen;
    std::shared_ptr<const engine::ui::Sprite> spriteBtnMainRed;
};

}  // namespace gallop::framework::ui

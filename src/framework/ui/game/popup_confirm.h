#pragma once

#include <memory>
#include <string>

#include "engine/event_types.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui::game {

// The game's yes/no dialog. Either button first starts the hide and then raises its event,
// so a listener that opens another dialog sees this one still leaving for the length of the
// "Hide" clip and the destroy delay. Its title starts as the warning title term.
class PopupConfirm : public BaseAnimationPopup {
  public:
    static constexpr const char* TITLE_TERM = "dialog_title_warning";

    struct Parts {
        engine::ui::Text* txtTitle = nullptr;
        engine::ui::Text* txtMessage = nullptr;
        engine::ui::Text* txtBtnYes = nullptr;
        engine::ui::Text* txtBtnNo = nullptr;
        engine::ui::Image* ImgBtnYes = nullptr;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainGreen;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainRed;
    };
    // Wired by the template before the popup is created.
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

    engine::VoidEvent OnBtnYesClickEvent;
    engine::VoidEvent OnBtnNoClickEvent;

  protected:
    void OnCreated() override;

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

}  // namespace gallop::framework::ui::game

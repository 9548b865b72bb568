#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/ui/sprite.h"

namespace gallop::engine::ui {
class Image;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui {

// The texts and the yes button of a yes/no dialog. Both popup families' dialogs share it;
// they differ only in how they show, hide and answer.
class ConfirmContent {
  public:
    struct Parts {
        engine::ui::Text* txtTitle = nullptr;
        engine::ui::Text* txtMessage = nullptr;
        engine::ui::Text* txtBtnYes = nullptr;
        engine::ui::Text* txtBtnNo = nullptr;
        engine::ui::Image* ImgBtnYes = nullptr;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainGreen;
        std::shared_ptr<const engine::ui::Sprite> spriteBtnMainRed;
        // The yes button's colour with each face (white keeps a coloured sprite's own).
        engine::Color colorBtnMainGreen{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color colorBtnMainRed{1.0f, 1.0f, 1.0f, 1.0f};
    };
    // Wired by the template.
    void SetParts(const Parts& parts);

    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message);
    void SetBtnYes(const std::string& text);
    void SetBtnNo(const std::string& text);
    void HideBtnYes();
    void UseButtonPositiveGreen();
    void UseButtonPositiveRed();

  private:
    void UseButtonSprite(const std::shared_ptr<const engine::ui::Sprite>& sprite,
                         const engine::Color& color);

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtBtnYes;
    engine::Ref<engine::ui::Text> txtBtnNo;
    engine::Ref<engine::ui::Image> imgBtnYes;
    std::shared_ptr<const engine::ui::Sprite> spriteBtnMainGreen;
    std::shared_ptr<const engine::ui::Sprite> spriteBtnMainRed;
    engine::Color colorBtnMainGreen{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorBtnMainRed{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace gallop::framework::ui

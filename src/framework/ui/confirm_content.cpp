/*
 * Fills in the texts of a confirmation dialog and sets the look of its yes button. SetParts
 * supplies the widgets and the two button faces, and the other methods act on what it stored. A
 * part left null is skipped silently, so a dialog can do without a title or a no button.
 */
#include "framework/ui/confirm_content.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gallop::framework::ui {

using engine::Ref;
using engine::ui::Image;
using engine::ui::Text;

// Replaces the whole set: a field left at its default clears the part stored before.
void ConfirmContent::SetParts(const Parts& parts) {
    txtTitle = Ref<Text>(parts.txtTitle);
    txtMessage = Ref<Text>(parts.txtMessage);
    txtBtnYes = Ref<Text>(parts.txtBtnYes);
    txtBtnNo = Ref<Text>(parts.txtBtnNo);
    imgBtnYes = Ref<Image>(parts.ImgBtnYes);
    spriteBtnMainGreen = parts.spriteBtnMainGreen;
    spriteBtnMainRed = parts.spriteBtnMainRed;
    colorBtnMainGreen = parts.colorBtnMainGreen;
    colorBtnMainRed = parts.colorBtnMainRed;
}

void ConfirmContent::SetTitle(const std::string& title) {
    if (Text* text = txtTitle.Get())
        text->SetText(title);
}

void ConfirmContent::SetMessage(const std::string& message) {
    if (Text* text = txtMessage.Get())
        text->SetText(message);
}

void ConfirmContent::SetBtnYes(const std::string& value) {
    if (Text* text = txtBtnYes.Get())
        text->SetText(value);
}

void ConfirmContent::SetBtnNo(const std::string& value) {
    if (Text* text = txtBtnNo.Get())
        text->SetText(value);
}

// Deactivates the button's object rather than just its picture. Either of the UseButtonPositive
// methods brings it back.
void ConfirmContent::HideBtnYes() {
    if (Image* image = imgBtnYes.Get())
        image->Object().SetActive(false);
}

// Sprite and colour are set together, so a tint meant for one face never stays on the other. The
// activation undoes an earlier HideBtnYes.
void ConfirmContent::UseButtonSprite(const std::shared_ptr<const engine::ui::Sprite>& sprite,
                                     const engine::Color& color) {
    Image* image = imgBtnYes.Get();
    if (image == nullptr)
        return;
    image->Object().SetActive(true);
    image->SetSprite(sprite);
    image->SetColor(color);
}

void ConfirmContent::UseButtonPositiveGreen() {
    UseButtonSprite(spriteBtnMainGreen, colorBtnMainGreen);
}
void ConfirmContent::UseButtonPositiveRed() {
    UseButtonSprite(spriteBtnMainRed, colorBtnMainRed);
}

}  // namespace gallop::framework::ui

#include "framework/ui/game/popup_confirm.h"

#include "engine/localization.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gallop::framework::ui::game {

using engine::Ref;
using engine::ui::Image;
using engine::ui::Text;

void PopupConfirm::SetParts(const Parts& parts) {
    txtTitle = Ref<Text>(parts.txtTitle);
    txtMessage = Ref<Text>(parts.txtMessage);
    txtBtnYes = Ref<Text>(parts.txtBtnYes);
    txtBtnNo = Ref<Text>(parts.txtBtnNo);
    imgBtnYes = Ref<Image>(parts.ImgBtnYes);
    spriteBtnMainGreen = parts.spriteBtnMainGreen;
    spriteBtnMainRed = parts.spriteBtnMainRed;
}

void PopupConfirm::OnCreated() {
    BaseAnimationPopup::OnCreated();
    SetTitle(engine::Localization::Get(TITLE_TERM));
}

void PopupConfirm::OnBtnYesClicked() {
    Hide();
    OnBtnYesClickEvent.Invoke();
}

void PopupConfirm::OnBtnNoClicked() {
    Hide();
    OnBtnNoClickEvent.Invoke();
}

void PopupConfirm::SetTitle(const std::string& title) {
    if (Text* text = txtTitle.Get())
        text->SetText(title);
}

void PopupConfirm::SetMessage(const std::string& message) {
    if (Text* text = txtMessage.Get())
        text->SetText(message);
}

void PopupConfirm::SetBtnYes(const std::string& value) {
    if (Text* text = txtBtnYes.Get())
        text->SetText(value);
}

void PopupConfirm::SetBtnNo(const std::string& value) {
    if (Text* text = txtBtnNo.Get())
        text->SetText(value);
}

void PopupConfirm::HideBtnYes() {
    if (Image* image = imgBtnYes.Get())
        image->Object().SetActive(false);
}

void PopupConfirm::UseButtonSprite(const std::shared_ptr<const engine::ui::Sprite>& sprite) {
    Image* image = imgBtnYes.Get();
    if (image == nullptr)
        return;
    image->Object().SetActive(true);
    image->SetSprite(sprite);
}

void PopupConfirm::UseButtonPositiveGreen() {
    UseButtonSprite(spriteBtnMainGreen);
}
void PopupConfirm::UseButtonPositiveRed() {
    UseButtonSprite(spriteBtnMainRed);
}

}  // namespace gallop::framework::ui::game

/*
 * Fills in the progress popup's texts and swaps its turning icon for a still one. A text, image or
 * animator reference that is empty is skipped, so the popup also works without that part.
 */
#include "menu/popup_progress.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gallop::menu {

namespace {

void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* target = text.Get()) {
        target->SetText(value);
    }
}

}  // namespace

void PopupProgress::SetTitle(const std::string& text) {
    SetTextOf(txtTitle, text);
}

void PopupProgress::SetMessage(const std::string& text) {
    SetTextOf(txtMessage, text);
}

void PopupProgress::SetBtnText(const std::string& text) {
    SetTextOf(txtBtnOk, text);
}

void PopupProgress::OnBtnOkClicked() {
    OnBtnOkClickEvent.Invoke();
}

void PopupProgress::OverrideMessageIcon(std::shared_ptr<const engine::ui::Sprite> sprite) {
    if (engine::Animator* animation = IconAnimation.Get()) {
        // The animator has to stop first, or it could turn the icon again after the rotation is
        // reset below.
        animation->SetEnabled(false);
    }
    if (engine::ui::Image* icon = IconLoading.Get()) {
        icon->SetOverrideSprite(std::move(sprite));
        // The turn may have stopped at any angle; this quaternion, with w first, is no rotation.
        icon->Object().GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void PopupProgress::UseIconNetworkError() {
    OverrideMessageIcon(spriteIconNetworkError);
}

void PopupProgress::ErrorMessage(const std::string& text) {
    // The colour stays on the text afterwards, since SetMessage changes only the words.
    if (engine::ui::Text* message = txtMessage.Get()) {
        message->SetColor(colorTextError);
        message->SetText(text);
    }
}

}  // namespace gallop::menu

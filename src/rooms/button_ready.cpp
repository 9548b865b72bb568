/*
 * Three flags, masterClient, ready and clickable, decide what the button shows: the label's term,
 * the background and the enabled look. The state methods write their flags and repaint through
 * UpdateStates, which ends in UpdateClickableState. SetClickable takes that last step alone, so it
 * leaves a text or background set directly in place, while a full repaint replaces both. An image,
 * label or button that is not there is skipped.
 */
#include "rooms/button_ready.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace gallop::rooms {

namespace {
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}

void ButtonReady::ResetStates() {
    masterClient = false;
    ready = false;
    clickable = true;
    UpdateStates();
}

void ButtonReady::UpdateStates() {
    // The master's term wins over ready: masterClient with ready still true shows TERM_START. For
    // the others the label names what a click asks for, so a ready player sees TERM_UNREADY.
    SetTerm(masterClient ? TERM_START : (ready ? TERM_UNREADY : TERM_READY));
    SetBackground(!masterClient && ready ? spriteNotReady : spriteReady);
    UpdateClickableState();
}

void ButtonReady::UpdateClickableState() {
    if (engine::ui::Button* face = button.Get()) {
        face->SetInteractable(clickable);
    }
    if (engine::ui::Text* label = TxtButton.Get()) {
        label->SetColor(clickable ? WHITE : colorTextDisabled);
    }
    if (engine::ui::Image* image = ImgBtnReady.Get()) {
        // The disabled look goes on as an override and leaves the sprite from SetBackground alone,
        // so a null override is enough to end it.
        image->SetOverrideSprite(clickable ? nullptr : spriteDisabled);
    }
}

void ButtonReady::StateReady() {
    ready = true;
    // The room's answer also unlocks the button. A lock that must outlast it has to be set again
    // with SetClickable afterwards.
    clickable = true;
    UpdateStates();
}

void ButtonReady::StateUnready() {
    ready = false;
    clickable = true;
    UpdateStates();
}

void ButtonReady::OnBtnReadyClicked() {
    OnReadyStateChanged.Invoke(!ready);
}

void ButtonReady::SetClickable(bool value) {
    clickable = value;
    UpdateClickableState();
}

void ButtonReady::SetMasterClient(bool value) {
    masterClient = value;
    UpdateStates();
}

void ButtonReady::SetTerm(std::string_view term) {
    engine::ui::Text* label = TxtButton.Get();
    if (label == nullptr) {
        return;
    }
    auto* localized = label->Object().GetComponent<engine::ui::LocalizedText>();
    if (localized == nullptr) {
        localized = &label->Object().AddComponent<engine::ui::LocalizedText>();
    }
    // SetText may have disabled the component, so a term has to enable it again.
    localized->SetEnabled(true);
    localized->SetTerm(std::string(term));
}

void ButtonReady::SetText(const std::string& text) {
    engine::ui::Text* label = TxtButton.Get();
    if (label == nullptr) {
        return;
    }
    // A term would write over the text at the next language change.
    if (auto* localized = label->Object().GetComponent<engine::ui::LocalizedText>()) {
        localized->SetEnabled(false);
    }
    label->SetText(text);
}

void ButtonReady::SetBackground(std::shared_ptr<const engine::ui::Sprite> sprite) {
    if (engine::ui::Image* image = ImgBtnReady.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

}  // namespace gallop::rooms

/*
 * Pushes a taken seat's state into its widgets, skipping a widget whose reference is null.
 * PlayerName and LocalPlayer are plain fields, so whoever writes them calls UpdateState
 * afterwards. LocalPlayer steers three things at once, the name's colour, the focus frame and the
 * offline ready sprite, so a change in its meaning touches all three.
 */
#include "rooms/slot_player_active.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "framework/color_utils.h"

namespace gallop::rooms {

namespace {

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

void SetVisible(engine::SceneObject* object, bool visible) {
    if (object != nullptr) {
        object->SetActive(visible);
    }
}

}  // namespace

void SlotPlayerActive::UpdateState() {
    UpdatePlayerName();
    UpdateMasterClient();
    if (engine::ui::Button* remove = BtnDeactivate.Get()) {
        remove->Object().SetActive(removable);
    }
    UpdateFrameFocus();
    UpdateReadyMark();
}

void SlotPlayerActive::UpdatePlayerName() {
    engine::ui::Text* text = txtPlayerName.Get();
    if (text == nullptr) {
        return;
    }
    text->SetText(PlayerName);
    text->SetColor(LocalPlayer ? WHITE : framework::ColorUtils::ColorFromString(ColorTextDim));
}

void SlotPlayerActive::UpdateMasterClient() {
    if (engine::ui::Image* badge = imgClientTypeBg.Get()) {
        badge->Object().SetActive(!offlineMode);
        badge->SetSprite(ClientTypeBg[masterClient ? 0 : 1]);
    }
    if (engine::ui::Text* label = TxtClientType.Get()) {
        auto* localized = label->Object().GetComponent<engine::ui::LocalizedText>();
        // The label is given a term and not a finished word. The component that takes it is added
        // when the label has none, and later calls find and reuse it.
        if (localized == nullptr) {
            localized = &label->Object().AddComponent<engine::ui::LocalizedText>();
        }
        localized->SetTerm(std::string(masterClient ? TERM_HOST : TERM_GUEST));
    }
}

void SlotPlayerActive::SetIsReady(bool value) {
    isReady = value;
    UpdateReadyMark();
}

void SlotPlayerActive::UpdateReadyMark() {
    engine::ui::Image* mark = ImgReady.Get();
    if (mark == nullptr) {
        return;
    }
    // Offline the mark also tells a human seat from a bot; online it is the image's own tick.
    if (offlineMode) {
        mark->SetOverrideSprite(LocalPlayer ? spriteHumanReady : spriteBotReady);
    } else {
        mark->SetOverrideSprite(nullptr);
    }
    // The sprite is settled above even while the mark is hidden, so readiness alone decides
    // whether it shows.
    mark->Object().SetActive(isReady);
}

void SlotPlayerActive::SetOfflineMode(bool value) {
    offlineMode = value;
    UpdateFrameFocus();
    UpdatePlayerName();
}

void SlotPlayerActive::UpdateFrameFocus() {
    SetVisible(FrameFocus.Get(), !offlineMode && LocalPlayer);
}

void SlotPlayerActive::SetRemovable(bool value) {
    // The flag is kept as well as applied, because UpdateState sets the button from it again; a
    // button switched directly would be undone by the next refresh.
    removable = value;
    if (engine::ui::Button* remove = BtnDeactivate.Get()) {
        remove->Object().SetActive(value);
    }
}

void SlotPlayerActive::SetMasterClient(bool value) {
    masterClient = value;
    UpdateMasterClient();
}

void SlotPlayerActive::OnBtnRemoveClicked() {
    // Only reports the click. The face stays until the owner answers through SlotPlayer's
    // Deactivate or Clear.
    OnPlayerRemoved.Invoke();
}

}  // namespace gallop::rooms

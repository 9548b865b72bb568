/*
 * Holds a message text and a canvas group whose alpha the caller can animate.
 */
#include "framework/ui/popup_notification.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace gallop::framework::ui {

engine::ui::Text* PopupNotification::TxtMessage() const {
    return txtMessage.Get();
}
void PopupNotification::SetTxtMessage(engine::ui::Text* text) {
    txtMessage = engine::Ref<engine::ui::Text>(text);
}
engine::ui::CanvasGroup* PopupNotification::CanvasGroup() const {
    return canvasGroup.Get();
}

// Reuses a canvas group already on the object and adds one otherwise, so CanvasGroup() has a group
// to return once this has run. Before that, the reference is unset.
void PopupNotification::Awake() {
    engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr)
        group = &Object().AddComponent<engine::ui::CanvasGroup>();
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    group->SetAlpha(0.0f);
}

void PopupNotification::SetMessage(const std::string& message) {
    // Without a text, the message is dropped rather than kept for later.
    if (engine::ui::Text* text = txtMessage.Get())
        text->SetText(message);
}

}  // namespace gallop::framework::ui

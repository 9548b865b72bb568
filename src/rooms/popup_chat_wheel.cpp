/*
 * Fills the wheel's buttons for a match or for a room, and turns the first tap into one event
 * followed by Hide. Either Init method sets up the phrases through InitTexts and keeps the click
 * connections in one shared list. The picked flag is shared by the phrase, emoji and close
 * handlers, so whichever runs first blocks the others.
 */
#include "rooms/popup_chat_wheel.h"

#include "engine/localisation/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "rooms/chat_data.h"

namespace gallop::rooms {

void PopupChatWheel::InitTexts(const std::vector<std::string>& terms) {
    for (std::size_t i = 0; i < TextButtons.size(); ++i) {
        engine::ui::Button* button = TextButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // Buttons and phrases pair up by position. With 6 buttons and 4 phrases, buttons 4 and 5
        // are hidden with a warning each; phrases beyond the last button are not shown.
        if (i >= terms.size()) {
            framework::LogUtils::Warning(LOG_TAG, "fewer phrases than buttons");
            button->Object().SetActive(false);
            continue;
        }
        if (engine::Transform* child = button->GetTransform().Find(TEXT_CHILD)) {
            if (auto* text = child->Object().GetComponent<engine::ui::Text>()) {
                text->SetText(engine::Localization::Get(terms[i]));
            }
        }
        // Captured by value, so each handler keeps its own position. An empty button reference
        // still uses up its index, which keeps later indices in step with the phrases.
        const int index = static_cast<int>(i);
        clicks.push_back(button->onClick.Connect([this, index] { OnBtnTextItemClicked(index); }));
    }
}

void PopupChatWheel::InitGameChats() {
    clicks.clear();
    if (ChatData == nullptr) {
        framework::LogUtils::Error(LOG_TAG, "no ChatData");
        return;
    }
    InitTexts(ChatData->chatTextTerms);
    for (std::size_t i = 0; i < EmojiButtons.size(); ++i) {
        engine::ui::Button* button = EmojiButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        if (i >= ChatData->chatEmojiSprites.size()) {
            button->Object().SetActive(false);
            continue;
        }
        if (auto* image = button->Object().GetComponent<engine::ui::Image>()) {
            image->SetSprite(ChatData->chatEmojiSprites[i]);
        }
        const int index = static_cast<int>(i);
        clicks.push_back(button->onClick.Connect([this, index] { OnBtnEmojiItemClicked(index); }));
    }
}

void PopupChatWheel::InitLobbyChats() {
    clicks.clear();
    if (ChatData == nullptr) {
        framework::LogUtils::Error(LOG_TAG, "no ChatData");
        return;
    }
    InitTexts(ChatData->lobbyChatTerms);
    if (!EmojiButtons.empty() && EmojiButtons.front()) {
        // Only the first emoji button's parent is hidden, so this relies on the emoji buttons
        // sharing that container.
        if (engine::Transform* container = EmojiButtons.front()->GetTransform().Parent()) {
            container->Object().SetActive(false);
        }
    }
}

void PopupChatWheel::OnBtnTextItemClicked(int itemIndex) {
    // One pick per wheel: a second tap during the hide sends nothing more.
    if (picked) {
        return;
    }
    // Set before the event is raised, so a listener that calls back into a click handler is
    // ignored too.
    picked = true;
    OnTextItemClicked.Invoke(itemIndex);
    Hide();
}

void PopupChatWheel::OnBtnEmojiItemClicked(int itemIndex) {
    if (picked) {
        return;
    }
    picked = true;
    OnEmojiItemClicked.Invoke(itemIndex);
    Hide();
}

void PopupChatWheel::OnBtnCloseClicked() {
    if (picked) {
        return;
    }
    // Closing counts as the pick, so a phrase tapped during the hide sends nothing.
    picked = true;
    Hide();
}

}  // namespace gallop::rooms

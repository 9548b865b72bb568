#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/connection.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "framework/ui/game/base_animation_popup.h"

namespace gallop::engine::ui {
class Button;
}

namespace gallop::rooms {

struct ChatData;

// The quick-chat wheel: phrase buttons (each with a "txtMessage" text child) and, in a match,
// emoji buttons. A pick raises its event with the item's index and closes the wheel; closing
// it without a pick sends nothing.
class PopupChatWheel : public framework::ui::game::BaseAnimationPopup {
  public:
    static constexpr std::string_view LOG_TAG = "PopupChatWheel";
    static constexpr const char* TEXT_CHILD = "txtMessage";

    // Set by the template.
    std::shared_ptr<const rooms::ChatData> ChatData;
    std::vector<engine::Ref<engine::ui::Button>> TextButtons;
    std::vector<engine::Ref<engine::ui::Button>> EmojiButtons;

    engine::IntEvent OnTextItemClicked;
    engine::IntEvent OnEmojiItemClicked;

    // The match's phrases and emojis.
    void InitGameChats();
    // The room's phrases; the emojis are hidden.
    void InitLobbyChats();
    void OnBtnTextItemClicked(int itemIndex);
    void OnBtnEmojiItemClicked(int itemIndex);
    void OnBtnCloseClicked();

  private:
    void InitTexts(const std::vector<std::string>& terms);

    std::vector<engine::Connection> clicks;
    bool picked = false;
};

}  // namespace gallop::rooms

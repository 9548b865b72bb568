/*
 * Turns an item's index into a bubble on the screen and counts what was shown. The index methods
 * look the item up in ChatData and pass it to ShowText or ShowEmoji, which spawn a bubble, fill
 * it, show it and raise consecutiveCount. Update lowers that count with time and Spamming compares
 * it with the limit. Showing does not ask Spamming, so a caller that wants to hold the player back
 * must ask first.
 */
#include "rooms/chat_spawner.h"

#include <limits>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/assets/resources.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "framework/log_utils.h"
#include "rooms/chat_bubble.h"
#include "rooms/chat_data.h"

namespace gallop::rooms {
namespace {

// Null stands for an index outside the list: with 5 items, 0 to 4 give an item, while 5 and -1
// give null. The size is compared as an int, so a negative index is not turned into a huge
// unsigned one. The pointer leads into the list and lasts only as long as its element.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

void ChatSpawner::Awake() {
    consecutiveCount = 0;
    timeElapsed = 0.0f;
}

void ChatSpawner::Update() {
    timeElapsed += static_cast<float>(GetApp().GetClock().DeltaTime());
    // The timer also runs while nothing is counted, so a first bubble shown at 19 seconds is
    // forgotten about a second later. The time past the limit is dropped, and one frame takes off
    // one bubble at most.
    if (timeElapsed > DECAY_SECONDS) {
        timeElapsed = 0.0f;
        if (consecutiveCount > 0) {
            --consecutiveCount;
        }
    }
}

bool ChatSpawner::Spamming() const {
    return consecutiveCount >= SPAM_LIMIT && ChatData != nullptr && ChatData->SpamRestricted;
}

void ChatSpawner::ShowLobbyText(int itemIndex) {
    const std::string* term = ChatData ? At(ChatData->lobbyChatTerms, itemIndex) : nullptr;
    if (term == nullptr) {
        framework::LogUtils::Warning(LOG_TAG, "no room phrase " + std::to_string(itemIndex));
        return;
    }
    ShowText(engine::Localization::Get(*term));
}

void ChatSpawner::ShowGameText(int itemIndex) {
    const std::string* term = ChatData ? At(ChatData->chatTextTerms, itemIndex) : nullptr;
    if (term == nullptr) {
        framework::LogUtils::Warning(LOG_TAG, "no match phrase " + std::to_string(itemIndex));
        return;
    }
    ShowText(engine::Localization::Get(*term));
}

void ChatSpawner::ShowGameEmoji(int itemIndex) {
    const auto* sprite = ChatData ? At(ChatData->chatEmojiSprites, itemIndex) : nullptr;
    if (sprite == nullptr) {
        framework::LogUtils::Warning(LOG_TAG, "no emoji " + std::to_string(itemIndex));
        return;
    }
    ShowEmoji(*sprite);
}

ChatBubble* ChatSpawner::Spawn() {
    engine::ui::RectTransform* parent = ChatBubbleParent.Get();
    engine::SceneObject* object = engine::Resources::Instantiate(
        bubbleTemplate, parent != nullptr ? &parent->Object() : &Object());
    ChatBubble* bubble = object != nullptr ? object->GetComponent<ChatBubble>() : nullptr;
    if (bubble == nullptr) {
        framework::LogUtils::Error(LOG_TAG, "no chat bubble from '" + bubbleTemplate + "'");
        // An instance without a ChatBubble is destroyed, so a wrong template leaves no stray
        // object behind.
        engine::SceneObject::Destroy(object);
        return nullptr;
    }
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(anchoredPosition);
    }
    return bubble;
}

ChatBubble* ChatSpawner::ShowText(const std::string& text) {
    ChatBubble* bubble = Spawn();
    if (bubble != nullptr) {
        bubble->SetText(text);
        bubble->Show();
        // The count stops at 255. One more would wrap it to 0 and lift the spam guard.
        if (consecutiveCount < std::numeric_limits<std::uint8_t>::max()) {
            ++consecutiveCount;
        }
    }
    return bubble;
}

ChatBubble* ChatSpawner::ShowEmoji(std::shared_ptr<const engine::ui::Sprite> sprite) {
    ChatBubble* bubble = Spawn();
    if (bubble != nullptr) {
        bubble->SetEmoji(std::move(sprite));
        bubble->Show();
        if (consecutiveCount < std::numeric_limits<std::uint8_t>::max()) {
            ++consecutiveCount;
        }
    }
    return bubble;
}

}  // namespace gallop::rooms

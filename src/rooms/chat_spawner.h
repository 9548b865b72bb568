#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RectTransform;
class Sprite;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

struct ChatData;
class ChatBubble;

// Shows the quick-chat bubbles of one screen (a room, a match) and keeps its spam guard:
// every bubble shown counts, whoever sent it, and the count drops by one every
// DECAY_SECONDS; from SPAM_LIMIT bubbles on, the local player may not open the wheel.
class ChatSpawner : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "ChatSpawner";
    static constexpr int SPAM_LIMIT = 9;
    static constexpr float DECAY_SECONDS = 20.0f;

    // Set by the scene.
    std::shared_ptr<const rooms::ChatData> ChatData;
    std::string bubbleTemplate;
    engine::Ref<engine::ui::RectTransform> ChatBubbleParent;

    // Where the next bubbles are placed in ChatBubbleParent.
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition = position; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }

    void ShowLobbyText(int itemIndex);
    void ShowGameText(int itemIndex);
    void ShowGameEmoji(int itemIndex);
    ChatBubble* ShowText(const std::string& text);
    ChatBubble* ShowEmoji(std::shared_ptr<const engine::ui::Sprite> sprite);

    bool Spamming() const;
    int ConsecutiveCount() const { return consecutiveCount; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    ChatBubble* Spawn();

    glm::vec2 anchoredPosition{0.0f};
    std::uint8_t consecutiveCount = 0;
    float timeElapsed = 0.0f;
};

}  // namespace gallop::rooms

#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::rooms {

// One quick-chat bubble: a phrase or an emoji that fades in, stays DISPLAY_CHAT_SECOND and
// fades out, then destroys itself. Its fades run in real time: a paused offline match has no
// chat, and a room's bubbles must not wait for the game's clock.
class ChatBubble : public engine::Component {
  public:
    static constexpr float DISPLAY_CHAT_SECOND = 1.75f;
    static constexpr float FADE_SECONDS = 0.25f;

    // Set by the template.
    engine::Ref<engine::ui::Text> txtContent;
    engine::Ref<engine::ui::Image> imgEmoji;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::AudioSource> audioSource;

    void SetText(const std::string& text);
    void SetEmoji(std::shared_ptr<const engine::ui::Sprite> sprite);
    void Show();

  private:
    engine::SequenceHandle sequence;
};

}  // namespace gallop::rooms

/*
 * A bubble holds either a phrase or a picture, and the last of SetText and SetEmoji decides which,
 * since each one hides the other's object. Show then plays the sound and starts a sequence of
 * tweens whose final step destroys the bubble's object.
 */
#include "rooms/chat_bubble.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gallop::rooms {

using engine::Ref;
using engine::ui::CanvasGroup;

void ChatBubble::SetText(const std::string& text) {
    if (engine::ui::Image* emoji = imgEmoji.Get()) {
        emoji->Object().SetActive(false);
    }
    if (engine::ui::Text* content = txtContent.Get()) {
        content->Object().SetActive(true);
        content->SetText(text);
    }
}

void ChatBubble::SetEmoji(std::shared_ptr<const engine::ui::Sprite> sprite) {
    if (engine::ui::Text* content = txtContent.Get()) {
        content->Object().SetActive(false);
    }
    if (engine::ui::Image* emoji = imgEmoji.Get()) {
        emoji->Object().SetActive(true);
        emoji->SetOverrideSprite(std::move(sprite));
    }
}

void ChatBubble::Show() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Play();
    }
    const Ref<CanvasGroup> group = canvasGroup;
    // The template's own opacity is the peak of both fades, so it is read before the group is set
    // to 0: a group at 0.8 goes from 0 to 0.8 and back. Without a group the sequence still runs,
    // for its timing and the final destroy.
    const float opacity = group ? group->Alpha() : 1.0f;
    const auto fade = [group](float from, float to) {
        return engine::Tweens::Virtual(from, to, FADE_SECONDS, [group](float alpha) {
            if (CanvasGroup* g = group.Get()) {
                g->SetAlpha(alpha);
            }
        });
    };
    if (CanvasGroup* g = group.Get()) {
        g->SetAlpha(0.0f);
    }
    const Ref<engine::SceneObject> self = Object().GetRef();
    sequence = engine::Tweens::NewSequence();
    // From Show to the destroy this takes 0.25 + 1.75 + 0.25 = 2.25 seconds.
    sequence.Append(fade(0.0f, opacity))
        .AppendInterval(DISPLAY_CHAT_SECOND)
        .Append(fade(opacity, 0.0f))
        .AppendCallback([self] { engine::SceneObject::Destroy(self.Get()); });
    sequence.SetUnscaled().SetTarget(&Object());
}

}  // namespace gallop::rooms

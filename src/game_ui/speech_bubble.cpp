/*
 * Puts the given words into the bubble's text; without a wired text nothing happens.
 */
#include "game_ui/speech_bubble.h"

#include "engine/ui/text.h"

namespace gallop::game_ui {

void SpeechBubble::SetText(const std::string& message) {
    if (engine::ui::Text* text = TxtMessage.Get()) {
        text->SetText(message);
    }
}

}  // namespace gallop::game_ui

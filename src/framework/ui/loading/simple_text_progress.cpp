/*
 * Formats a progress with an optional prefix and writes it to a text.
 */
#include "framework/ui/loading/simple_text_progress.h"

#include <string>

#include "engine/ui/text.h"
#include "framework/string_utils.h"

namespace gallop::framework::ui::loading {

void SimpleTextProgress::SetProgress(float progress) {
    engine::ui::Text* text = TxtProgress.Get();
    if (text == nullptr) {
        return;
    }
    // The prefix is read again on each call, so a changed prefix shows at the next progress
    // update.
    const engine::ui::Text* prefix = PrefixText.Get();
    const std::string prefixText = prefix != nullptr ? prefix->GetText() : std::string{};
    text->SetText(StringUtils::FormatPercentage(progress, prefixText));
}

}  // namespace gallop::framework::ui::loading

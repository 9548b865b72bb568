#include "framework/ui/loading/game_tips_text.h"

#include <string>

#include "engine/localisation/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace gallop::framework::ui::loading {

void GameTipsText::Start() {
    shownTerm =
        TIP_TERMS[static_cast<std::size_t>(random.Next(static_cast<int>(TIP_TERMS.size())))];
    // A localised text follows language changes; a plain one is given the text once.
    if (auto* localized = GetComponent<engine::ui::LocalizedText>()) {
        localized->SetTerm(std::string(shownTerm));
    } else if (auto* text = GetComponent<engine::ui::Text>()) {
        text->SetText(engine::Localization::Get(shownTerm));
    }
}

}  // namespace gallop::framework::ui::loading

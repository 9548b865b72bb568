/*
 * Turns a fractional progress into a whole-percent string, so 0.5 passes "50" to the text, and
 * does nothing without a text.
 */
#include "framework/ui/loading/localize_progress_text.h"

#include "engine/ui/localized_text.h"

namespace gallop::framework::ui::loading {

void LocalizeProgressText::SetParamValue(float progress) {
    if (engine::ui::LocalizedText* text = ParamsManager.Get()) {
        // SetParameter localises the text again.
        text->SetParameter(ParamName, std::to_string(static_cast<int>(progress * 100.0f)));
    }
}

}  // namespace gallop::framework::ui::loading

/*
 * Finds the localised text on the same object in Awake unless one was assigned earlier, then fills
 * in the app's version in Start.
 */
#include "framework/ui/game/text_app_version.h"

#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_text.h"

namespace gallop::framework::ui::game {

engine::ui::LocalizedText* TextAppVersion::ParamsManager() const {
    return paramsManager.Get();
}
void TextAppVersion::SetParamsManager(engine::ui::LocalizedText* text) {
    paramsManager = engine::Ref<engine::ui::LocalizedText>(text);
}

void TextAppVersion::Awake() {
    if (!paramsManager)
        paramsManager =
            engine::Ref<engine::ui::LocalizedText>(GetComponent<engine::ui::LocalizedText>());
}

void TextAppVersion::Start() {
    if (engine::ui::LocalizedText* text = paramsManager.Get()) {
        // The parameter has to be set before Localize, which rebuilds the text with it; in the
        // other order the version would not appear.
        text->SetParameter(VERSION_PARAMETER, engine::Platform::Version());
        text->Localize();
    }
}

}  // namespace gallop::framework::ui::game

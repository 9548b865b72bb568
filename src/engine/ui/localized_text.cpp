/*
 * Keeps a Text showing the localizer's result for a term and its parameters. Setters store their
 * values at once but resolve them only while the component is active and enabled; enabling it
 * resolves whatever was stored meanwhile.
 */
#include "engine/ui/localized_text.h"

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace gallop::engine::ui {

void LocalizedText::SetTerm(std::string value) {
    term = std::move(value);
    if (IsActiveAndEnabled())
        Localize();
}

void LocalizedText::SetParameter(std::string_view name, std::string value) {
    for (auto& [key, current] : parameters) {
        if (key == name) {
            // Setting an equal value again ends here, without another lookup or text update.
            if (current == value)
                return;
            current = std::move(value);
            if (IsActiveAndEnabled())
                Localize();
            return;
        }
    }
    parameters.emplace_back(std::string(name), std::move(value));
    if (IsActiveAndEnabled())
        Localize();
}

std::string LocalizedText::GetParameter(std::string_view name) const {
    for (const auto& [key, value] : parameters) {
        if (key == name)
            return value;
    }
    return {};
}

void LocalizedText::Localize() {
    Text* text = GetComponent<Text>();
    if (text == nullptr) {
        Log::WarningOnce("LocalizedText.noText." + Object().Path(), LOG_TAG,
                         "no Text on '" + Object().Path() + "'");
        return;
    }
    // With no term the text keeps what it already shows.
    if (term.empty())
        return;
    text->SetText(GetApp().GetLocalizer().Get(term, parameters));
}

void LocalizedText::OnEnable() {
    // The callback captures this, so OnDisable disconnects it. The Localize call below catches up
    // with language changes that happened while disconnected.
    languageConnection =
        GetApp().GetLocalizer().languageChanged.Connect([this](const std::string&) { Localize(); });
    Localize();
}

void LocalizedText::OnDisable() {
    languageConnection.Disconnect();
}

}  // namespace gallop::engine::ui

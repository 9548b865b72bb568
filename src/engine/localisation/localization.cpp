/*
 * Forwards each call to the localizer of the app that App::Require returns, so no state is kept
 * here and table loading, fallbacks and logging all happen in Localizer.
 */
#include "engine/localisation/localization.h"

#include "engine/app/app.h"

namespace gallop::engine::inline localisation {

std::string Localization::Get(std::string_view term) {
    return App::Require().GetLocalizer().Get(term);
}

std::string Localization::Get(std::string_view term, const Localizer::Parameters& parameters) {
    return App::Require().GetLocalizer().Get(term, parameters);
}

const std::string& Localization::CurrentLanguage() {
    return App::Require().GetLocalizer().CurrentLanguage();
}

bool Localization::SetLanguage(std::string_view code) {
    return App::Require().GetLocalizer().SetLanguage(code);
}

}  // namespace gallop::engine::localisation

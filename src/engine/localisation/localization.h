/*
 * Gives code without an app reference static access to translated texts.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/localisation/localizer.h"

namespace gallop::engine::inline localisation {

// Static facade over the current app's localizer.
class Localization {
  public:
    static std::string Get(std::string_view term);
    static std::string Get(std::string_view term, const Localizer::Parameters& parameters);
    // The reference is to the localizer's own string, whose content changes with the language.
    static const std::string& CurrentLanguage();
    static bool SetLanguage(std::string_view code);
};

}  // namespace gallop::engine::localisation

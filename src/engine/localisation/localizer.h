#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/event.h"

namespace gallop::engine::inline localisation {

// Terms to texts in the current language, from a term table: a CSV file whose header is
// `term` followed by one language code per column ("en", "fr", "pt-BR"), then one row per
// term. Texts carry named parameters written {[NAME]}, replaced by Get's arguments.
// The current language is the one set, else the process locale's (LC_ALL, LC_MESSAGES,
// LANG: "fr_FR.UTF-8" picks "fr-FR", then "fr"), else the table's first language. An empty
// text falls back to the first language; a missing term returns the term itself and is
// logged once.
class Localizer {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The table is read on first use.
    explicit Localizer(std::filesystem::path tableFile, std::string language = {});

    // Replaces the table with CSV text (tests, hot reload); false and logged when malformed.
    bool LoadText(std::string_view csv, std::string_view origin = "terms table");

    std::string Get(std::string_view term);
    std::string Get(std::string_view term, const Parameters& parameters);
    // The text in a given language whatever the current one (content painted for every
    // language at once); an unknown language gives the first language's text, logged once.
    std::string GetInLanguage(std::string_view term, std::string_view language);
    bool HasTerm(std::string_view term);

    const std::string& CurrentLanguage();
    const std::vector<std::string>& Languages();
    // False (and logged) for a language the table does not have.
    bool SetLanguage(std::string_view code);

    // Replaces every {[NAME]} of the text; unknown names stay as written.
    static std::string ApplyParameters(std::string text, const Parameters& parameters);
    // "fr_FR.UTF-8@euro" → "fr-FR"; "C" and "POSIX" → "".
    static std::string LocaleToLanguage(std::string_view locale);

    Event<const std::string&> languageChanged;

  private:
    void EnsureLoaded();
    void PickLanguage();
    int Column(std::string_view code) const;
    std::string TextIn(std::string_view term, int column);

    std::filesystem::path tableFile;
    std::string requested;
    bool loaded = false;
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>> texts;
    std::string current;
    int currentColumn = 0;
};

}  // namespace gallop::engine::localisation

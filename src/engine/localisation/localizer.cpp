/*
 * Loads a CSV term table and looks up texts by term and language column. Queries go through
 * EnsureLoaded, which reads the file once and hands it to LoadText; that fills the languages and
 * texts, then PickLanguage chooses the current column. Column indices are shared by the languages
 * list and each term's values, with column 0 as the fallback.
 */
#include "engine/localisation/localizer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/csv_reader.h"
#include "engine/base/log.h"

namespace gallop::engine::inline localisation {

namespace {

constexpr const char* LOG_TAG = "Localization";

std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

Localizer::Localizer(std::filesystem::path tableFile, std::string language)
    : tableFile(std::move(tableFile)), requested(std::move(language)) {}

bool Localizer::LoadText(std::string_view csv, std::string_view origin) {
    // Set even when parsing fails, so a bad table is not read again on every query, and text
    // loaded directly is not replaced later by the file.
    loaded = true;
    std::vector<CsvReader::Row> rows;
    try {
        rows = CsvReader::Parse(csv);
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, std::string(origin) + ": " + e.what());
        return false;
    }
    if (rows.empty() || rows[0].size() < 2) {
        Log::Error(LOG_TAG,
                   std::string(origin) + ": the header needs `term` and a language column");
        return false;
    }
    // Up to here nothing was changed, so a malformed table leaves the previous one in use. Header
    // cell c becomes language c - 1.
    languages.assign(rows[0].begin() + 1, rows[0].end());
    texts.clear();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        CsvReader::Row& row = rows[r];
        if (row.empty() || row[0].empty()) {
            continue;
        }
        // Each term gets one value per language: short rows are padded with empty texts and
        // surplus cells are dropped.
        std::vector<std::string> values(languages.size());
        for (std::size_t c = 1; c < row.size() && c - 1 < values.size(); ++c) {
            values[c - 1] = std::move(row[c]);
        }
        // When a term appears twice, the later row wins.
        texts[row[0]] = std::move(values);
    }
    PickLanguage();
    return true;
}

void Localizer::EnsureLoaded() {
    if (loaded) {
        return;
    }
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) {
        // A missing file also counts as loaded, so the error is logged once and terms then come
        // back as themselves.
        loaded = true;
        Log::Error(LOG_TAG, "no terms table at " + tableFile.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), tableFile.string());
}

// Compares without regard to ASCII case; -1 when the table has no such language.
int Localizer::Column(std::string_view code) const {
    const std::string wanted = Lower(code);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (Lower(languages[i]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Builds a list of candidates in order of preference and takes the first one the table has; if
// none matches, column 0 stays. It does not invoke languageChanged.
void Localizer::PickLanguage() {
    currentColumn = 0;
    std::vector<std::string> candidates;
    if (!requested.empty()) {
        candidates.push_back(requested);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            const std::string code = LocaleToLanguage(value);
            if (!code.empty()) {
                candidates.push_back(code);
                candidates.push_back(code.substr(0, code.find('-')));
            }
            // The first variable that is set and not empty decides alone: LC_ALL=C yields no
            // candidate, yet LANG is not consulted.
            break;
        }
    }
    for (const std::string& candidate : candidates) {
        if (const int column = Column(candidate); column >= 0) {
            currentColumn = column;
            break;
        }
    }
    current =
        languages.empty() ? std::string() : languages[static_cast<std::size_t>(currentColumn)];
}

std::string Localizer::LocaleToLanguage(std::string_view locale) {
    // Cuts the encoding and modifier; with neither present the whole string is kept.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    std::string code(locale);
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

const std::string& Localizer::CurrentLanguage() {
    EnsureLoaded();
    return current;
}

const std::vector<std::string>& Localizer::Languages() {
    EnsureLoaded();
    return languages;
}

bool Localizer::SetLanguage(std::string_view code) {
    EnsureLoaded();
    const int column = Column(code);
    if (column < 0) {
        Log::Error(LOG_TAG, "no language '" + std::string(code) + "' in the terms table");
        return false;
    }
    // Remembered so that a later LoadText selects the same language again if it still exists.
    requested = std::string(code);
    const bool changed = column != currentColumn;
    currentColumn = column;
    current = languages[static_cast<std::size_t>(column)];
    // Listeners run after the current language is updated, so texts they fetch are already in the
    // new one. Setting the same language again is silent.
    if (changed) {
        languageChanged.Invoke(current);
    }
    return true;
}

bool Localizer::HasTerm(std::string_view term) {
    EnsureLoaded();
    return texts.contains(std::string(term));
}

std::string Localizer::Get(std::string_view term) {
    EnsureLoaded();
    return TextIn(term, currentColumn);
}

std::string Localizer::GetInLanguage(std::string_view term, std::string_view language) {
    EnsureLoaded();
    const int column = Column(language);
    if (column < 0) {
        Log::WarningOnce("language:" + std::string(language), LOG_TAG,
                         "no language '" + std::string(language) + "' in the terms table");
    }
    return TextIn(term, std::max(column, 0));
}

// An empty text in the wanted column gives way to column 0, which may itself be empty; only a
// missing term returns its own name.
std::string Localizer::TextIn(std::string_view term, int columnIndex) {
    const auto found = texts.find(std::string(term));
    if (found == texts.end()) {
        Log::WarningOnce("term:" + std::string(term), LOG_TAG,
                         "missing term '" + std::string(term) + "'");
        return std::string(term);
    }
    const std::vector<std::string>& values = found->second;
    const auto column = static_cast<std::size_t>(columnIndex);
    if (column < values.size() && !values[column].empty()) {
        return values[column];
    }
    return values.empty() ? std::string() : values[0];
}

std::string Localizer::Get(std::string_view term, const Parameters& parameters) {
    return ApplyParameters(Get(term), parameters);
}

// Pairs are applied in order, each over the whole text. With N as 12, "{[N]}/{[N]}" first becomes
// "12/{[N]}", and the search resumes at index 2, just past the inserted value.
std::string Localizer::ApplyParameters(std::string text, const Parameters& parameters) {
    for (const auto& [name, value] : parameters) {
        const std::string token = "{[" + name + "]}";
        std::size_t at = 0;
        while ((at = text.find(token, at)) != std::string::npos) {
            text.replace(at, token.size(), value);
            at += value.size();  // a value holding a token is not expanded again
        }
    }
    return text;
}

}  // namespace gallop::engine::localisation

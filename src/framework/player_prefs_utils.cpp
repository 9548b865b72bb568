/*
 * Wraps the engine's preference store with typed calls that log and, for saves, flush. Booleans go
 * through the integer pair and integer arrays through the string pair, so those inherit the
 * logging and the flush, and appear in the log in their stored form.
 */
#include "framework/player_prefs_utils.h"

#include <fmt/format.h>

#include "engine/prefs/preferences.h"
#include "framework/log_utils.h"
#include "framework/string_utils.h"

namespace gallop::framework {

using engine::Preferences;

int PlayerPrefsUtils::LoadInt(std::string_view key, int defaultVal) {
    const int value = Preferences::GetInt(key, defaultVal);
    // For example "PlayerPrefsUtils - LoadInt: [sound_enabled, 1]"; the logged value may be the
    // default rather than a stored one.
    LogUtils::Log(fmt::format("{0} - LoadInt: [{1}, {2}]", LOG_TAG, key, value));
    return value;
}

void PlayerPrefsUtils::SaveInt(std::string_view key, int saveValue) {
    Preferences::SetInt(key, saveValue);
    LogUtils::Log(fmt::format("{0} - SaveInt: [{1}, {2}]", LOG_TAG, key, saveValue));
    Preferences::Save();
}

bool PlayerPrefsUtils::LoadBool(std::string_view key, bool defaultVal) {
    return LoadInt(key, defaultVal ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SaveBool(std::string_view key, bool saveValue) {
    SaveInt(key, saveValue ? 1 : 0);
}

std::string PlayerPrefsUtils::LoadString(std::string_view key, std::string_view defaultVal) {
    std::string value = Preferences::GetString(key, defaultVal);
    LogUtils::Log(fmt::format("{0} - LoadString: [{1}, {2}]", LOG_TAG, key, value));
    return value;
}

void PlayerPrefsUtils::SaveString(std::string_view key, std::string_view saveValue) {
    LogUtils::Log(fmt::format("{0} - SaveString: [{1}, {2}]", LOG_TAG, key, saveValue));
    Preferences::SetString(key, saveValue);
    Preferences::Save();
}

std::vector<int> PlayerPrefsUtils::LoadIntArray(std::string_view key,
                                                std::vector<int> defaultArray) {
    // An absent key reads as empty text, for which the parser returns no value; an array saved as
    // empty text therefore also loads as the default.
    auto values = StringUtils::IntArrayFromString(LoadString(key, ""));
    return values ? std::move(*values) : std::move(defaultArray);
}

void PlayerPrefsUtils::SaveIntArray(std::string_view key, std::span<const int> values) {
    SaveString(key, StringUtils::StringFromIntArray(values));
}

void PlayerPrefsUtils::DeleteSave(std::string_view key) {
    // Not logged; call Save to flush the removal at once.
    Preferences::DeleteKey(key);
}

void PlayerPrefsUtils::Save() {
    Preferences::Save();
}

}  // namespace gallop::framework

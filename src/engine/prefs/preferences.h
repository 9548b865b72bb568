#pragma once

#include <string>
#include <string_view>

namespace gallop::engine::inline prefs {

class PreferenceStore;

// Static facade over the current app's preference store. Set... writes stay pending until
// Save (or a clean shutdown) commits them.
class Preferences {
  public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    static PreferenceStore& Store();
};

}  // namespace gallop::engine::prefs

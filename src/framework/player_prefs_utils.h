#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::framework {

// Typed, logged access to the preference store: the only way the app persists data. Every read
// and write is logged with its key and value. Saves flush the store at once; DeleteSave does
// not (the removal reaches disk with the next flush).
class PlayerPrefsUtils {
  public:
    static constexpr std::string_view LOG_TAG = "PlayerPrefsUtils";

    static int LoadInt(std::string_view key, int defaultVal);
    static void SaveInt(std::string_view key, int saveValue);
    // Stored as 1 or 0; any non-zero value reads as true.
    static bool LoadBool(std::string_view key, bool defaultVal);
    static void SaveBool(std::string_view key, bool saveValue);
    static std::string LoadString(std::string_view key, std::string_view defaultVal);
    static void SaveString(std::string_view key, std::string_view saveValue);
    // The text form "1;0;3"; the default when the key is absent or its text is empty. A stored
    // text that is not a list of integers throws FormatError to the caller.
    static std::vector<int> LoadIntArray(std::string_view key, std::vector<int> defaultArray);
    static void SaveIntArray(std::string_view key, std::span<const int> values);
    static void DeleteSave(std::string_view key);
    static void Save();
};

}  // namespace gallop::framework

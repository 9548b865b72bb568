#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::menu {

// The game's preference keys and their typed access, all through PlayerPrefsUtils (logged,
// flushed on every write). The keys and defaults are what saved stores already hold: never
// rename them.
//
// A stored value the app could not have written (an avatar outside the avatar list, a
// negative counter, seat types that are not four offline seat types, a name that is empty or
// not UTF-8, a text where a number belongs) reads as the key's default; a warning says so once
// per key and app, and the store is left as it is.
class AppPrefs {
  public:
    static constexpr std::string_view LOG_TAG = "AppPrefs";

    static constexpr std::string_view PREF_PLAYER_NAME = "PlayerName";
    static constexpr std::string_view PREF_PLAYER_AVATAR = "PlayerAvatar";
    static constexpr std::string_view PREF_SAVE_TEAM_PLAY_TYPES = "saveGameTeamPlayTypes";
    static constexpr std::string_view PREF_STATS_ONLINE_TOTAL = "statsOnlineTotal";
    static constexpr std::string_view PREF_STATS_ONLINE_WIN = "statsOnlineWin";
    static constexpr std::string_view PREF_STATS_OFFLINE_TOTAL = "statsOfflineTotal";
    static constexpr std::string_view PREF_STATS_OFFLINE_WIN = "statsOfflineWin";

    // Avatars 0 (bots) and 1 (extra humans on one device) are never the profile's.
    static constexpr int PREF_DEFAULT_PLAYER_AVATAR = 2;
    static constexpr int FIRST_PROFILE_AVATAR = 2;
    // Seat 0 a human on this device, seats 1-3 bots (PlayerTypeEnum values).
    static constexpr std::array<int, 4> DEFAULT_TEAM_PLAY_TYPES = {1, 3, 3, 3};

    static std::string LoadPlayerName(std::string_view localizedDefaultName);
    static void SavePlayerName(std::string_view name);
    // Checked against the avatar list of the app's UISprites asset when it has one.
    static int LoadPlayerAvatar();
    static void SavePlayerAvatar(int avatarIdx);
    static std::vector<int> LoadOfflinePlayerTypes();
    static void SavePlayerTypes(std::span<const int> playerTypes);

    static int LoadWinNumber(bool offlineMode);
    // Adds one to the mode's counter (reads, adds 1, writes).
    static void SaveWinNumber(bool offlineMode);
    static int LoadTotalMatchesNumber(bool offlineMode);
    static void SaveTotalMatchesNumber(bool offlineMode);

  private:
    static int LoadCounter(std::string_view key);
    static void AddToCounter(std::string_view key);
    static void WarnOnce(std::string_view key, std::string_view why);
};

}  // namespace gallop::menu

/*
 * Reads and writes the profile values, seat types and match counters, with checks between the
 * stored data and the callers. A loader combines a typed read through PlayerPrefsUtils, a look at
 * the raw store for a value of another type, and a test of range or form; a failed check goes to
 * WarnOnce and gives the default. The savers write what they are given, except for the counters,
 * which are increased from a checked read. The warned keys live in the app's shared state, so a
 * warning needs a current App.
 */
#include "menu/app_prefs.h"

#include <climits>
#include <set>
#include <variant>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/render/texture_library.h"
#include "engine/ui/utf8.h"
#include "framework/log_utils.h"
#include "framework/player_prefs_utils.h"
#include "framework/string_utils.h"
#include "framework/ui_sprites.h"
#include "match/player_type_enum.h"

namespace gallop::menu {
namespace {

using framework::PlayerPrefsUtils;

// The keys already reported as unreadable in this app: a screen that reads them every time it
// opens warns once, not every time.
struct WarnedKeys {
    // The transparent std::less<> lets contains take a string_view without building a string
    // first.
    std::set<std::string, std::less<>> keys;
};

// The avatar list's length, or 0 when the app has no readable UISprites asset. The asset is
// read from the painted sprites and a failed read is kept, so it is not touched before they
// are painted.
int AvatarCount() {
    engine::App& app = engine::App::Require();
    // Has is asked before Get, so the texture library is fetched only when the shared state
    // already holds it, and the sprites are loaded only after all three tests.
    if (!app.Assets().Has(framework::UISprites::NAME) ||
        !app.SharedState().Has(engine::TextureLibrary::NAME) ||
        app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME).Count() == 0) {
        return 0;
    }
    const auto sprites = app.Assets().Load<framework::UISprites>(framework::UISprites::NAME);
    // An empty avatar list gives 0 as well, which LoadPlayerAvatar takes as no known upper limit.
    return sprites ? static_cast<int>(sprites->Avatars.size()) : 0;
}

// A value under the key that is not of the type the game stores there.
template <class T>
bool StoredAsAnotherType(std::string_view key) {
    const auto value = engine::Preferences::Store().Get(key);
    // An absent key gives false, so a value that was never saved does not count as a bad one.
    return value && !std::holds_alternative<T>(*value);
}

// An ONLINE_PLAYER seat is refused here: the offline room knows only empty seats, humans on this
// device and bots.
bool IsOfflineSeatType(int value) {
    const auto type = static_cast<match::PlayerTypeEnum>(value);
    return type == match::PlayerTypeEnum::NOT_JOINED ||
           type == match::PlayerTypeEnum::LOCAL_PLAYER || type == match::PlayerTypeEnum::BOT;
}

}  // namespace

void AppPrefs::WarnOnce(std::string_view key, std::string_view why) {
    // Kept in the app's shared state and not in a static, so another App warns afresh. Only the
    // key is remembered: a second fault of a different kind under the same key stays silent.
    auto& warned = engine::App::Require().SharedState().Get<WarnedKeys>("AppPrefs.WarnedKeys");
    if (warned.keys.contains(key)) {
        return;
    }
    warned.keys.emplace(key);
    framework::LogUtils::Warning(
        LOG_TAG, std::string(key) + ": " + std::string(why) + "; read as the default");
}

std::string AppPrefs::LoadPlayerName(std::string_view localizedDefaultName) {
    std::string name = PlayerPrefsUtils::LoadString(PREF_PLAYER_NAME, localizedDefaultName);
    // The raw store is asked because the string returned above cannot show whether it was stored
    // or came from a fallback.
    if (StoredAsAnotherType<std::string>(PREF_PLAYER_NAME)) {
        WarnOnce(PREF_PLAYER_NAME, "the stored value is not a text");
        return std::string(localizedDefaultName);
    }
    // Only a stored name is tested. Without the key, the result of the read goes back unexamined,
    // so an empty default from the caller raises no warning.
    if (engine::Preferences::HasKey(PREF_PLAYER_NAME)) {
        // The name editor never stores an empty name, and every name it stores is UTF-8.
        if (name.empty()) {
            WarnOnce(PREF_PLAYER_NAME, "the stored name is empty");
            return std::string(localizedDefaultName);
        }
        // Sanitize serves only as a test: its repaired text is dropped, and a name it would change
        // is replaced as a whole by the default.
        if (engine::ui::Utf8::Sanitize(name) != name) {
            WarnOnce(PREF_PLAYER_NAME, "the stored name is not UTF-8");
            return std::string(localizedDefaultName);
        }
    }
    return name;
}

void AppPrefs::SavePlayerName(std::string_view name) {
    PlayerPrefsUtils::SaveString(PREF_PLAYER_NAME, name);
}

int AppPrefs::LoadPlayerAvatar() {
    const int avatar = PlayerPrefsUtils::LoadInt(PREF_PLAYER_AVATAR, PREF_DEFAULT_PLAYER_AVATAR);
    if (StoredAsAnotherType<int>(PREF_PLAYER_AVATAR)) {
        WarnOnce(PREF_PLAYER_AVATAR, "the stored value is not a number");
        return PREF_DEFAULT_PLAYER_AVATAR;
    }
    const int count = AvatarCount();
    // The upper limit applies only when the list length is known. With 10 avatars, 2 to 9 pass and
    // 10 is refused; with a count of 0, 10 passes and only values below 2 are refused.
    if (avatar < FIRST_PROFILE_AVATAR || (count > 0 && avatar >= count)) {
        WarnOnce(PREF_PLAYER_AVATAR,
                 "avatar " + std::to_string(avatar) + " is not one of the profile's avatars");
        return PREF_DEFAULT_PLAYER_AVATAR;
    }
    return avatar;
}

void AppPrefs::SavePlayerAvatar(int avatarIdx) {
    PlayerPrefsUtils::SaveInt(PREF_PLAYER_AVATAR, avatarIdx);
}

std::vector<int> AppPrefs::LoadOfflinePlayerTypes() {
    const std::vector<int> defaults(DEFAULT_TEAM_PLAY_TYPES.begin(), DEFAULT_TEAM_PLAY_TYPES.end());
    // Tested before the read, so the array parser is not run on a value that is not text.
    if (StoredAsAnotherType<std::string>(PREF_SAVE_TEAM_PLAY_TYPES)) {
        WarnOnce(PREF_SAVE_TEAM_PLAY_TYPES, "the stored value is not a text");
        return defaults;
    }
    std::vector<int> types;
    // The read can throw FormatError on text that is not a list of numbers; caught here, it
    // becomes the default seats and does not reach the caller.
    try {
        types = PlayerPrefsUtils::LoadIntArray(PREF_SAVE_TEAM_PLAY_TYPES, defaults);
    } catch (const framework::FormatError& error) {
        WarnOnce(PREF_SAVE_TEAM_PLAY_TYPES, error.what());
        return defaults;
    }
    if (types.size() != DEFAULT_TEAM_PLAY_TYPES.size()) {
        WarnOnce(PREF_SAVE_TEAM_PLAY_TYPES,
                 "expected 4 seat types, found " + std::to_string(types.size()));
        return defaults;
    }
    // One bad seat discards the whole list and is not patched alone, so the caller gets either the
    // stored seats or the default seats, never a mix.
    for (const int type : types) {
        if (!IsOfflineSeatType(type)) {
            WarnOnce(PREF_SAVE_TEAM_PLAY_TYPES,
                     std::to_string(type) + " is not a seat type of the offline room");
            return defaults;
        }
    }
    return types;
}

void AppPrefs::SavePlayerTypes(std::span<const int> playerTypes) {
    PlayerPrefsUtils::SaveIntArray(PREF_SAVE_TEAM_PLAY_TYPES, playerTypes);
}

int AppPrefs::LoadCounter(std::string_view key) {
    // A missing key reads as 0 without a warning, which is the right count before the first match.
    const int value = PlayerPrefsUtils::LoadInt(key, 0);
    if (StoredAsAnotherType<int>(key)) {
        WarnOnce(key, "the stored value is not a number");
        return 0;
    }
    if (value < 0) {
        WarnOnce(key, "a match count cannot be " + std::to_string(value));
        return 0;
    }
    return value;
}

void AppPrefs::AddToCounter(std::string_view key) {
    // Starting from the checked read also repairs the store: a counter stored as -5 reads as 0 and
    // is written back as 1.
    const int value = LoadCounter(key);
    // A counter that has reached the top stays there rather than turning negative.
    PlayerPrefsUtils::SaveInt(key, value == INT_MAX ? value : value + 1);
}

int AppPrefs::LoadWinNumber(bool offlineMode) {
    // Loading and saving choose the key by the same test, so a win is read from the counter it was
    // added to.
    return LoadCounter(offlineMode ? PREF_STATS_OFFLINE_WIN : PREF_STATS_ONLINE_WIN);
}

void AppPrefs::SaveWinNumber(bool offlineMode) {
    AddToCounter(offlineMode ? PREF_STATS_OFFLINE_WIN : PREF_STATS_ONLINE_WIN);
}

int AppPrefs::LoadTotalMatchesNumber(bool offlineMode) {
    return LoadCounter(offlineMode ? PREF_STATS_OFFLINE_TOTAL : PREF_STATS_ONLINE_TOTAL);
}

void AppPrefs::SaveTotalMatchesNumber(bool offlineMode) {
    AddToCounter(offlineMode ? PREF_STATS_OFFLINE_TOTAL : PREF_STATS_ONLINE_TOTAL);
}

}  // namespace gallop::menu

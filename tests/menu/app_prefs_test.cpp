// The game's preference keys: the names and defaults saved stores rely on, and every value
// the app could not have written read as its key's default, warned about once.

#include "menu/app_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/prefs/preferences.h"
#include "engine/temp_dir.h"
#include "framework/ui_sprites.h"
#include "menu/profile_app.h"
#include "support/log_capture.h"

namespace gallop::menu {
namespace {

using engine::Preferences;
using framework::testing::LogCapture;

class AppPrefsTest : public ::testing::Test {
  protected:
    // Declared before app, which takes its path. Members are destroyed in reverse, so the
    // directory outlives the app that uses it.
    engine::TempDir data;
    testing::ProfileApp app{data.Path()};
};

TEST_F(AppPrefsTest, AFreshStoreReadsTheDefaults) {
    // The default name comes from the caller, while the avatar and the seat types have defaults of
    // their own.
    EXPECT_EQ(AppPrefs::LoadPlayerName("Người chơi"), "Người chơi");
    EXPECT_EQ(AppPrefs::LoadPlayerAvatar(), 2);
    EXPECT_EQ(AppPrefs::LoadOfflinePlayerTypes(), (std::vector<int>{1, 3, 3, 3}));
    for (const bool offline : {true, false}) {
        EXPECT_EQ(AppPrefs::LoadWinNumber(offline), 0);
        EXPECT_EQ(AppPrefs::LoadTotalMatchesNumber(offline), 0);
    }
}

// Other builds and saved files read these keys and encodings.
TEST_F(AppPrefsTest, ValuesAreStoredUnderTheirKeysInTheirEncodings) {
    AppPrefs::SavePlayerName("Lan");
    AppPrefs::SavePlayerAvatar(5);
    const std::vector<int> types = {1, 0, 3, 1};
    AppPrefs::SavePlayerTypes(types);
    // The argument picks the offline or the online counter and is not an amount: each call adds
    // one. Two offline calls and one online call below therefore store 2 and 1.
    AppPrefs::SaveWinNumber(true);
    AppPrefs::SaveTotalMatchesNumber(true);
    AppPrefs::SaveTotalMatchesNumber(true);
    AppPrefs::SaveTotalMatchesNumber(false);
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Lan");
    EXPECT_EQ(Preferences::GetInt("PlayerAvatar"), 5);
    EXPECT_EQ(Preferences::GetString("saveGameTeamPlayTypes"), "1;0;3;1");
    EXPECT_EQ(Preferences::GetInt("statsOfflineWin"), 1);
    EXPECT_EQ(Preferences::GetInt("statsOfflineTotal"), 2);
    EXPECT_EQ(Preferences::GetInt("statsOnlineTotal"), 1);
    // Saving an offline win must not create the online key.
    EXPECT_FALSE(Preferences::HasKey("statsOnlineWin"));
    EXPECT_EQ(AppPrefs::LoadOfflinePlayerTypes(), types);
    EXPECT_EQ(AppPrefs::LoadPlayerAvatar(), 5);
}

TEST_F(AppPrefsTest, EveryReadAndWriteIsLogged) {
    // A save is a read followed by a write, so one call logs the old value 0 and then the new
    // value 1. ElementsAre wants exactly these lines in this order, and a further log line in the
    // save would fail the test.
    LogCapture log;
    AppPrefs::SaveWinNumber(false);
    EXPECT_THAT(log.lines,
                ::testing::ElementsAre("PlayerPrefsUtils - LoadInt: [statsOnlineWin, 0]",
                                       "PlayerPrefsUtils - SaveInt: [statsOnlineWin, 1]"));
}

using Stored = std::variant<int, std::string>;

// The type held in stored decides how the value is written, which lets a case put a text under a
// key meant for a number and the reverse. readsDefault wraps the loader with its comparison,
// because the loaders differ in return type and arguments.
struct CorruptCase {
    const char* name;
    const char* key;
    Stored stored;
    std::function<bool()> readsDefault;
};

// GoogleTest accepts only letters and digits in these names and needs them unique within the
// suite, so the name field of a case must keep to that.
std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& info) {
    return info.param.name;
}

class CorruptValueTest : public ::testing::TestWithParam<CorruptCase> {
  protected:
    engine::TempDir data;
    testing::ProfileApp app{data.Path()};
};

bool DefaultTypes() {
    return AppPrefs::LoadOfflinePlayerTypes() == std::vector<int>{1, 3, 3, 3};
}

TEST_P(CorruptValueTest, ReadsAsTheDefaultWarnedOnceAndKeepsTheStore) {
    const CorruptCase& c = GetParam();
    // get_if gives null when the variant holds the string, and that sends the case to SetString.
    if (const int* number = std::get_if<int>(&c.stored)) {
        Preferences::SetInt(c.key, *number);
    } else {
        Preferences::SetString(c.key, std::get<std::string>(c.stored));
    }
    // Starts after the value is stored, so that only what the reads log is counted.
    LogCapture log;
    EXPECT_TRUE(c.readsDefault());
    EXPECT_TRUE(c.readsDefault());  // a screen opened again
    const auto warnings = std::count_if(log.levels.begin(), log.levels.end(), [](auto level) {
        return level == framework::LogUtils::Level::WARNING;
    });
    // Two reads of the same bad value give one warning, not two.
    EXPECT_EQ(warnings, 1);
    EXPECT_THAT(log.lines,
                ::testing::Contains(::testing::HasSubstr(std::string("AppPrefs: ") + c.key)));
    EXPECT_TRUE(Preferences::HasKey(c.key));  // read as the default, not rewritten
}

// The last avatar is 9, so 10 is one past the list; 1 is refused although it lies within it.
// Offline seats may be 0, 1 or 3, which rules out 2, 7 and -1, and there must be exactly four of
// them with no empty piece. The byte 0xff cannot occur in UTF-8. A value of the wrong type is not
// converted: the text "5" under PlayerAvatar reads as 2, not 5.
INSTANTIATE_TEST_SUITE_P(
    AppPrefs, CorruptValueTest,
    ::testing::Values(
        CorruptCase{"AvatarPastTheList", "PlayerAvatar", 10,
                    [] { return AppPrefs::LoadPlayerAvatar() == 2; }},
        CorruptCase{"AvatarOfTheGuest", "PlayerAvatar", 1,
                    [] { return AppPrefs::LoadPlayerAvatar() == 2; }},
        CorruptCase{"NegativeAvatar", "PlayerAvatar", -3,
                    [] { return AppPrefs::LoadPlayerAvatar() == 2; }},
        CorruptCase{"AvatarAsText", "PlayerAvatar", std::string("5"),
                    [] { return AppPrefs::LoadPlayerAvatar() == 2; }},
        CorruptCase{"EmptyName", "PlayerName", std::string(""),
                    [] { return AppPrefs::LoadPlayerName("Player") == "Player"; }},
        CorruptCase{"NameNotUtf8", "PlayerName", std::string("Lan\xff"),
                    [] { return AppPrefs::LoadPlayerName("Player") == "Player"; }},
        CorruptCase{"NameAsNumber", "PlayerName", 7,
                    [] { return AppPrefs::LoadPlayerName("Player") == "Player"; }},
        CorruptCase{"NegativeWins", "statsOfflineWin", -1,
                    [] { return AppPrefs::LoadWinNumber(true) == 0; }},
        CorruptCase{"NegativeMatches", "statsOnlineTotal", -40,
                    [] { return AppPrefs::LoadTotalMatchesNumber(false) == 0; }},
        CorruptCase{"CounterAsText", "statsOfflineTotal", std::string("12"),
                    [] { return AppPrefs::LoadTotalMatchesNumber(true) == 0; }},
        CorruptCase{"OnlineSeatOffline", "saveGameTeamPlayTypes", std::string("1;2;3;3"),
                    &DefaultTypes},
        CorruptCase{"UnknownSeatType", "saveGameTeamPlayTypes", std::string("1;7;3;3"),
                    &DefaultTypes},
        CorruptCase{"NegativeSeatType", "saveGameTeamPlayTypes", std::string("1;-1;3;3"),
                    &DefaultTypes},
        CorruptCase{"ThreeSeats", "saveGameTeamPlayTypes", std::string("1;3;3"), &DefaultTypes},
        CorruptCase{"FiveSeats", "saveGameTeamPlayTypes", std::string("1;3;3;3;3"), &DefaultTypes},
        CorruptCase{"EmptyPiece", "saveGameTeamPlayTypes", std::string("1;;3;3"), &DefaultTypes},
        CorruptCase{"NotNumbers", "saveGameTeamPlayTypes", std::string("human;bot"), &DefaultTypes},
        CorruptCase{"SeatTypesAsNumber", "saveGameTeamPlayTypes", 1313, &DefaultTypes}),
    CaseName);

// The counterpart of the corrupt cases: values at the edge of what is accepted, written straight
// to the store, come back unchanged and without a warning.
TEST_F(AppPrefsTest, ValuesTheAppWritesReadBackAsStored) {
    Preferences::SetInt("PlayerAvatar", 9);  // the last of ten avatars
    Preferences::SetString("PlayerName", "   ");
    Preferences::SetString("saveGameTeamPlayTypes", "0;1;3;0");
    LogCapture log;
    EXPECT_EQ(AppPrefs::LoadPlayerAvatar(), 9);
    EXPECT_EQ(AppPrefs::LoadPlayerName("Player"), "   ");  // spaces are a name
    EXPECT_EQ(AppPrefs::LoadOfflinePlayerTypes(), (std::vector<int>{0, 1, 3, 0}));
    EXPECT_THAT(log.levels, ::testing::Each(framework::LogUtils::Level::INFO));
}

TEST_F(AppPrefsTest, ACorruptCounterCountsOnFromZero) {
    // The save reads -5 as the default 0 and stores 0 + 1 = 1, rather than -4.
    Preferences::SetInt("statsOfflineWin", -5);
    AppPrefs::SaveWinNumber(true);
    EXPECT_EQ(Preferences::GetInt("statsOfflineWin"), 1);
    // This is the largest 32-bit int. Adding one would overflow, so the save must leave the
    // counter where it is.
    Preferences::SetInt("statsOnlineTotal", 2147483647);
    AppPrefs::SaveTotalMatchesNumber(false);
    EXPECT_EQ(AppPrefs::LoadTotalMatchesNumber(false), 2147483647);  // never wraps negative
}

// The lobby or a start-up step may read the avatar before the sprites are painted: that read
// must not spoil the sprite asset the game's screens load afterwards.
TEST(AppPrefsBeforeSpritesTest, AnEarlyAvatarReadLeavesTheSpriteAssetToLoadLater) {
    // Sets up its own driver instead of using the fixture, because the sprites must stay
    // unregistered until after the first read.
    engine::TempDir data;
    engine::TestDriver driver(testing::ProfileConfig(data.Path()));
    content::GameManifests::Register(driver.GetApp());
    Preferences::SetInt("PlayerAvatar", 9);
    EXPECT_EQ(AppPrefs::LoadPlayerAvatar(), 9);
    content::ContentLibrary::RegisterSprites(driver.GetApp());
    // A failed lookup during the early read must not be remembered, or this load would still give
    // null once the sprites exist.
    EXPECT_NE(engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME), nullptr);
    Preferences::SetInt("PlayerAvatar", 10);
    EXPECT_EQ(AppPrefs::LoadPlayerAvatar(), 2);  // now checked against the list
}

}  // namespace
}  // namespace gallop::menu

/*
 * Checks the typed layer over the app's preferences: what is logged, how bools and integer arrays
 * are stored, and when a value reaches the disk. The fixture boots an app whose data directory is
 * a temporary one, the static calls under test work on that app's preferences, and a second store
 * opened on the same file shows what has been flushed.
 */
#include "framework/player_prefs_utils.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/preference_store.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "framework/string_utils.h"
#include "support/log_capture.h"

namespace gallop::framework {
namespace {

struct PrefsFixture : ::testing::Test {
    // Declared before the driver because Boot() reads the path while the members are being
    // initialised. Destruction runs the other way, so the app is gone before its directory.
    engine::TempDir dir;
    std::unique_ptr<engine::TestDriver> driver = Boot();

    std::unique_ptr<engine::TestDriver> Boot() {
        engine::AppConfig config;
        config.dataDirectory = dir.Path();
        return std::make_unique<engine::TestDriver>(std::move(config));
    }
    // What a fresh launch would read from disk.
    std::string OnDisk(std::string_view key) {
        // A store of its own, built from the file at each call, so values that only the running
        // app holds in memory don't show up here.
        engine::PreferenceStore store(dir.Path() / engine::PreferenceStore::FILE_NAME);
        return store.HasKey(key) ? std::to_string(store.GetInt(key)) : "absent";
    }
};

TEST_F(PrefsFixture, ReadsAndWritesAreLoggedWithKeyAndValue) {
    testing::LogCapture capture;
    PlayerPrefsUtils::SaveInt("appOpenCount", 3);
    EXPECT_EQ(PlayerPrefsUtils::LoadInt("appOpenCount", 0), 3);
    PlayerPrefsUtils::SaveString("PlayerName", "Ann");
    EXPECT_EQ(PlayerPrefsUtils::LoadString("PlayerName", ""), "Ann");
    // A read of a missing key is logged with the default it returned, here 7.
    EXPECT_EQ(PlayerPrefsUtils::LoadInt("missing", 7), 7);
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"PlayerPrefsUtils - SaveInt: [appOpenCount, 3]",
                                        "PlayerPrefsUtils - LoadInt: [appOpenCount, 3]",
                                        "PlayerPrefsUtils - SaveString: [PlayerName, Ann]",
                                        "PlayerPrefsUtils - LoadString: [PlayerName, Ann]",
                                        "PlayerPrefsUtils - LoadInt: [missing, 7]"}));
}

TEST_F(PrefsFixture, BoolsAreIntegers) {
    // Bools share the integer form: 2 reads as true, since it is not zero, and false is stored as
    // 0. The later LoadInt gives that 0 and not its default of 9, so the key is really there.
    PlayerPrefsUtils::SaveInt("flag", 2);
    EXPECT_TRUE(PlayerPrefsUtils::LoadBool("flag", false));
    PlayerPrefsUtils::SaveBool("flag", false);
    EXPECT_EQ(PlayerPrefsUtils::LoadInt("flag", 9), 0);
    EXPECT_TRUE(PlayerPrefsUtils::LoadBool("absent", true));
}

TEST_F(PrefsFixture, IntArrays) {
    const std::vector<int> fallback = {9};
    PlayerPrefsUtils::SaveIntArray("types", std::vector<int>{});
    EXPECT_EQ(PlayerPrefsUtils::LoadIntArray("types", fallback), fallback)
        << "an empty array reads back as the default";
    PlayerPrefsUtils::SaveString("types", "3;1");
    EXPECT_EQ(PlayerPrefsUtils::LoadIntArray("types", fallback), (std::vector<int>{3, 1}));
    PlayerPrefsUtils::SaveIntArray("types", std::vector<int>{1, 0, 3, 2});
    EXPECT_EQ(PlayerPrefsUtils::LoadString("types", ""), "1;0;3;2");
    // Two separators in a row leave an empty number between them. Such text raises FormatError;
    // the default is for a key whose text is empty.
    PlayerPrefsUtils::SaveString("types", "3;;1");
    EXPECT_THROW(PlayerPrefsUtils::LoadIntArray("types", fallback), FormatError);
}

TEST_F(PrefsFixture, SavesReachDiskAtOnceAndDeletesWithTheNextFlush) {
    PlayerPrefsUtils::SaveInt("a", 5);
    EXPECT_EQ(OnDisk("a"), "5");
    PlayerPrefsUtils::DeleteSave("a");
    EXPECT_EQ(OnDisk("a"), "5") << "DeleteSave alone does not flush";
    PlayerPrefsUtils::Save();
    EXPECT_EQ(OnDisk("a"), "absent");
}

}  // namespace
}  // namespace gallop::framework

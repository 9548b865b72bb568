// The boot scene as the gallop program runs it: the app-wide services from the first frame,
// then the hand-over to the scene the run opens.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/boot_scene.h"
#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/shared_state_store.h"
#include "engine/audio/audio.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "framework/common_pref_keys.h"
#include "framework/sound_state_manager.h"
#include "game_ui/popup_tooltips.h"
#include "match/app_data.h"
#include "match/game_manager.h"
#include "match/match_launcher.h"
#include "services/ads/ads_manager.h"
#include "support/quiet_log.h"

namespace gallop::content {
namespace {

using match::PlayerTypeEnum;
using Phase = match::BaseGameManager::GamePhrase;

// Short names that let the seat lists below read like the words human, bot and none in the seat
// texts.
constexpr auto HUMAN = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;
constexpr auto EMPTY = PlayerTypeEnum::NOT_JOINED;

// One launch of the program on a data directory that earlier launches left behind.
struct BootTest : ::testing::Test {
    framework::testing::QuietLog quiet;
    engine::TempDir dir;
    // Declared after dir, so it is destroyed first: members go in reverse order, and the app is
    // gone before its data directory object is.
    std::unique_ptr<engine::TestDriver> driver;

    // What an earlier run stored: its launches and the sound switch.
    void Stored(int launches, bool sound) {
        // Has to run before Boot to count as an earlier launch. The store is local to this call,
        // so it no longer exists when the app starts on the same directory.
        engine::PreferenceStore store(dir.Path() / engine::PreferenceStore::FILE_NAME);
        store.SetInt(framework::CommonPrefKeys::AppOpenCount, launches);
        store.SetInt(framework::CommonPrefKeys::SoundEnabled, sound ? 1 : 0);
    }

    bool Boot(BootScene::Settings settings) {
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = dir.Path();
        // Each call replaces the driver, so pointers obtained from the one before must not be used
        // afterwards. The directory stays the same, which makes a second call another launch on
        // the same data.
        driver = std::make_unique<engine::TestDriver>(std::move(config), 1.0 / 30.0);
        GameManifests::Register(driver->GetApp());
        return BootScene::Boot(driver->GetApp(), std::move(settings));
    }

    // Gives null until the GameManager object exists, so the waiting conditions test the pointer
    // before asking for the phase. It is looked up anew on each call instead of being kept across
    // scene changes.
    match::GameManager* Manager() {
        engine::SceneObject* object = driver->Find("GameManager");
        return object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
    }
};

TEST_F(BootTest, TheLaunchCountAndTheSoundSwitchHoldFromTheFirstFrame) {
    Stored(4, false);
    // The braces fill the first scene and an empty seat list.
    ASSERT_TRUE(Boot({ShowcaseScene::NAME, {}}));
    // Before the first frame: the boot scene's objects have woken.
    EXPECT_EQ(engine::Preferences::GetInt(framework::CommonPrefKeys::AppOpenCount), 5);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
    driver->Step();
    ASSERT_NE(driver->Find("SoundStateManager"), nullptr);
    auto* sound = driver->Find("SoundStateManager")->GetComponent<framework::SoundStateManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->SoundEnabled());
    driver->Step();
    EXPECT_EQ(driver->GetApp().GetScenes().ActiveSceneName(), ShowcaseScene::NAME);
    // Both services outlive the boot scene; no match was started.
    EXPECT_NE(driver->Find("SoundStateManager"), nullptr);
    EXPECT_NE(driver->Find("AppCommonBehavior"), nullptr);
    EXPECT_EQ(driver->Find("MatchLauncher"), nullptr);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
    // The pointer was fetched before the hand-over and can still be used because its object
    // outlives the boot scene. Switching the sound on takes the volume from 0 to 1 without another
    // frame.
    sound->SetSoundState(true);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f);
}

// What `gallop` with no flags opens on a first launch: the versus screen, then the first-play
// tips over the board until a tap; then red is the human on this device against three bots,
// and the loop waits for red's tap to throw.
TEST_F(BootTest, TheDefaultRunOpensAMatchAgainstThreeBots) {
    // Nothing is stored beforehand, so this is launch number 1, which is what brings up the
    // first-play tips.
    ASSERT_TRUE(Boot({}));
    driver->WaitFor([&] { return driver->Find("Screen_Versus_4P") != nullptr; }, 30,
                    "the versus screen");
    driver->WaitFor(
        [&] { return engine::SceneObject::FindComponentOfType<game_ui::PopupTooltips>(); }, 600,
        "the first-play tips");
    driver->Step(20);
    // The tap dismisses the tips; without it the wait for red's throw below would not be met.
    driver->TapScreen({40.0f, 40.0f});
    ASSERT_TRUE(driver->TryWaitFor(
        [&] { return Manager() != nullptr && Manager()->Phase() == Phase::WAIT_ROLL_DICE; }, 300));
    EXPECT_TRUE(Manager()->IsLocalPlayerTurn());
    const auto& appData = driver->GetApp().SharedState().Get<match::AppData>(GameScene::APP_DATA);
    EXPECT_EQ(appData.CurrentGameMode, match::GameModeEnum::SINGLE_OFFLINE);
    EXPECT_EQ(appData.CountLocalPlayer(), 1);
    EXPECT_EQ(appData.CountBotPlayer(), 3);
    EXPECT_EQ(driver->Find("MatchLauncher"), nullptr) << "gone once the match has started";
    EXPECT_EQ(engine::Preferences::GetInt(framework::CommonPrefKeys::AppOpenCount), 1);
}

TEST_F(BootTest, BotsSeatedByTheRunPlayTheirMatchToTheEnd) {
    // With 4 stored this is the fifth launch, so no tips wait for a tap that nobody in this test
    // gives.
    Stored(4, true);  // past the launches that show the first-play tips
    // Seats follow the team order, so red and yellow are bots and blue's seat is empty. That makes
    // the two joined teams checked at the end, and with no human seated the match runs on without
    // input.
    ASSERT_TRUE(Boot({GameScene::NAME, {BOT, EMPTY, BOT}}));
    driver->WaitFor(
        [&] { return Manager() != nullptr && Manager()->Phase() == Phase::FINISH_GAME; }, 100000,
        "the match's finish");
    const auto& appData = driver->GetApp().SharedState().Get<match::AppData>(GameScene::APP_DATA);
    EXPECT_EQ(appData.CurrentGameMode, match::GameModeEnum::MULTI_OFFLINE);
    EXPECT_EQ(appData.CountJoinedTeam(), 2);
}

TEST_F(BootTest, ARunWithoutAdsShowsNoneAndGoesOnAtOnce) {
    BootScene::Settings settings;
    settings.firstScene = ShowcaseScene::NAME;
    settings.adsEnabled = false;
    ASSERT_TRUE(Boot(std::move(settings)));
    driver->Step();
    EXPECT_FALSE(services::ads::AdsManager::AdsEnabled());
    bool closed = false;
    services::ads::AdsManager::CreateInterstitialAdGame();
    // No Step follows before the flag is read, so an action put off to a later frame would fail
    // the test. It also shows that a caller waiting for the close action is not held up when ads
    // are off.
    services::ads::AdsManager::ShowInterstitialAd([&] { closed = true; });
    EXPECT_TRUE(closed) << "the close action runs within the call";
    // Empty even though an interstitial was asked for above, so with ads off the create call must
    // leave no behavior behind.
    EXPECT_TRUE(services::ads::AdsManager::FindAllInterstitialAdBehaviors().empty());
}

// The boot scene itself is refused just like an unknown name. A refusal also leaves no scene
// active, which the empty name shows.
TEST_F(BootTest, AFirstSceneThatARunCannotOpenIsRefused) {
    for (const char* scene : {"Nowhere", BootScene::NAME}) {
        EXPECT_FALSE(Boot({scene, {}})) << scene;
        EXPECT_EQ(driver->GetApp().GetScenes().ActiveSceneName(), "") << scene;
    }
}

// A valid text has two to four items, and at least two of them are players: "none,bot,none" is
// long enough but seats just one. Items are matched exactly, so "Bot" fails, and a trailing comma
// counts as an empty item. Short lists are not filled up: "bot,bot" gives two entries, not four.
TEST(MatchLauncherTest, SeatsReadInTeamOrder) {
    const struct {
        const char* text;
        // An empty optional means the text is refused as a whole; no partial seat list is
        // expected.
        std::optional<std::vector<PlayerTypeEnum>> seats;
    } cases[] = {
        {"human,bot,bot,bot", std::vector{HUMAN, BOT, BOT, BOT}},
        {"human,none,bot", std::vector{HUMAN, EMPTY, BOT}},
        {"bot,bot", std::vector{BOT, BOT}},
        {"none,human,none,human", std::vector{EMPTY, HUMAN, EMPTY, HUMAN}},
        {"bot", std::nullopt},
        {"none,bot,none", std::nullopt},
        {"bot,bot,bot,bot,bot", std::nullopt},
        {"bot,,bot", std::nullopt},
        {"bot,bot,", std::nullopt},
        {"Bot,bot", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(match::MatchLauncher::ParseSeats(c.text), c.seats) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace gallop::content

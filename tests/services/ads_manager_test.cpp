/*
 * Drives the static AdsManager calls end to end against the scripted network that the fixture
 * installs. A test boots a device with JSON settings, creates units, loads them, and runs a frame
 * with device->Step() so that the network's answers reach the main thread. What happened is then
 * read from the captured log, from the network's own record of its ads, or from a counter inside a
 * close action. The manager keeps one current unit of each kind, so the order of create, load,
 * show and destroy calls decides which unit a later call reaches. The last test leaves the manager
 * aside and checks how the settings asset refuses bad fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/assets/asset_store.h"
#include "engine/log_capture.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_settings.h"
#include "services/ads/ads_manager.h"
#include "services/ads/banner_ad_behavior.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/rewarded_ad_behavior.h"

namespace gallop::services::ads {
namespace {

using engine::RuntimePlatform;
using framework::LogUtils;
using framework::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using LoadOutcome = ScriptedAdNetwork::LoadOutcome;
using ShowOutcome = ScriptedAdNetwork::ShowOutcome;

struct AdsManagerTest : AdsTest {
    // The menu's units, loaded as the menu does when it starts.
    void CreateAndLoadMenuAds() {
        // Both units must exist before the loads below, because a load without a current unit does
        // nothing and makes no ad.
        AdsManager::CreateBannerAdMenu(BannerAdSize::BANNER, AdPosition::BOTTOM);
        AdsManager::CreateInterstitialAdMenu();
        AdsManager::LoadBannerAd(false);
        AdsManager::LoadInterstitialAd();
        // The load answers are handled in this frame, so a caller can show an ad or count failures
        // as soon as the helper returns.
        device->Step();
    }
};

TEST_F(AdsManagerTest, TheFirstCallStartsTheNetworkOnceWithTheTestDevicesAndRatingG) {
    // Only one test device id is overridden here; the other four keep their defaults, which lets
    // the test see both sources in one list.
    Boot({{"AdEnabled", false}, {"AdTestDeviceIdSamsungJ7", "0123456789ABCDEF0123456789ABCDEF"}});
    LogCapture log;
    // Ads are off, yet the network starts at the first call, once.
    EXPECT_FALSE(AdsManager::AdsEnabled());
    // A second call into the manager, so that the single initialization counted below shows that
    // later calls do not start the network again.
    AdsManager::HasCurrentInterstitialShown();
    const RequestConfiguration configuration = network->Configuration();
    EXPECT_EQ(configuration.MaxContentRating, MaxAdContentRating::G);
    // Default settings supply the four ids that the JSON leaves out. The expected list is ordered,
    // with the overridden Samsung J7 id first.
    const AdSettings defaults;
    EXPECT_THAT(configuration.TestDeviceIds,
                ElementsAre("0123456789ABCDEF0123456789ABCDEF", defaults.AdTestDeviceIdSamsungA32,
                            defaults.AdTestDeviceIdIphone6S, defaults.AdTestDeviceIdIphone12Mini,
                            defaults.AdTestDeviceIdIpad));
    EXPECT_EQ(network->Initializations(), 1);
    EXPECT_THAT(log.lines, ElementsAre("AdsManager CreateInstance"));
    // The network reported from its own thread; the manager logs it on the main one.
    device->Step();
    EXPECT_THAT(log.lines, ElementsAre("AdsManager CreateInstance",
                                       "AdsManager: ad network initialized: scripted (ready)"));
}

TEST_F(AdsManagerTest, EachCreateMakesItsUnitAtTheSceneRootWithItsNameAndIds) {
    Boot({{"AndroidBannerAdUnitIdMenu", "a-banner-menu"},
          {"AndroidBannerAdUnitIdGame", "a-banner-game"},
          {"AndroidInterstitialAdUnitIdMenu", "a-inter-menu"},
          {"AndroidInterstitialAdUnitIdGame", "a-inter-game"},
          {"AndroidRewardAdUnitId", "a-reward"}});
    // One row for each way to create a unit. The current unit is fetched through a function
    // because it does not exist until create has run.
    struct Case {
        const char* what;
        std::function<void()> create;
        std::function<AbstractAdBehavior*()> current;
        const char* name;
        const char* androidId;
    };
    // The three getters return different unit types; casting to the shared base lets one loop
    // check name, parent, id and timeout for all of them.
    const auto banner = [] {
        return static_cast<AbstractAdBehavior*>(AdsManager::BannerAdBehavior());
    };
    const auto interstitial = [] {
        return static_cast<AbstractAdBehavior*>(AdsManager::InterstitialAdBehavior());
    };
    const auto rewarded = [] {
        return static_cast<AbstractAdBehavior*>(AdsManager::RewardedAdBehavior());
    };
    // The rows share one device and run in order, so each create replaces the current unit of its
    // kind. The last two rows differ only in the name argument: left out, the object is called
    // RewardedAdBehavior; passed empty, it keeps the template's own name, RewardAdBehavior.
    const Case cases[] = {
        {"menu banner",
         [] { AdsManager::CreateBannerAdMenu(BannerAdSize::BANNER, AdPosition::BOTTOM); }, banner,
         "BannerAdMenu", "a-banner-menu"},
        {"game banner",
         [] { AdsManager::CreateBannerAdGame(BannerAdSize::ADAPTIVE_BANNER, AdPosition::TOP); },
         banner, "BannerAdGame", "a-banner-game"},
        {"banner with ids",
         [] { AdsManager::CreateBannerAd("x", "y", AdPosition::BOTTOM, BannerAdSize::BANNER); },
         banner, "BannerAdBehavior", "x"},
        {"menu interstitial", [] { AdsManager::CreateInterstitialAdMenu(); }, interstitial,
         "InterstitialAdMenu", "a-inter-menu"},
        {"game interstitial", [] { AdsManager::CreateInterstitialAdGame(); }, interstitial,
         "InterstitialAdGame", "a-inter-game"},
        {"interstitial with ids", [] { AdsManager::CreateInterstitialAd("x", "y"); }, interstitial,
         "InterstitialAdBehavior", "x"},
        {"rewarded", [] { AdsManager::CreateRewardAd(); }, rewarded, "RewardedAd", "a-reward"},
        {"rewarded with ids", [] { AdsManager::CreateRewardAd("x", "y"); }, rewarded,
         "RewardedAdBehavior", "x"},
        {"no name: the template's", [] { AdsManager::CreateRewardAd("x", "y", ""); }, rewarded,
         "RewardAdBehavior", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.create();
        AbstractAdBehavior* unit = c.current();
        // Stops the test here on a null unit, since the checks below dereference it.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Object().Name(), c.name);
        // No parent means that the object sits at the scene root.
        EXPECT_EQ(unit->Object().Parent(), nullptr);
        EXPECT_EQ(unit->AndroidAdUnitId(), c.androidId);
        // The JSON sets no timeout, so the unit must carry the default one from the settings.
        EXPECT_EQ(unit->Timeouts().LoadSeconds, AdSettings{}.AdLoadTimeoutSeconds);
    }
    // The last banner row asked for BOTTOM and BANNER, while the row before it asked for TOP and
    // ADAPTIVE_BANNER, so these values show that the newest banner is the current one.
    EXPECT_EQ(AdsManager::BannerAdBehavior()->BannerAdPosition(), AdPosition::BOTTOM);
    EXPECT_EQ(AdsManager::BannerAdBehavior()->BannerAdSize(), BannerAdSize::BANNER);
    // A second create replaces the reference; the older units stay until their scene ends.
    EXPECT_EQ(AdsManager::FindAllBannerAdBehaviors().size(), 3u);
    EXPECT_EQ(AdsManager::FindAllInterstitialAdBehaviors().size(), 3u);
    EXPECT_EQ(AdsManager::FindRewardedAdBehaviors().size(), 3u);
}

TEST_F(AdsManagerTest, AMissingTemplateIsLoggedAndLeavesNoUnit) {
    // The device is built by hand instead of through Boot, with only the settings reader
    // registered, so the settings can be read but the lookup of the interstitial template fails.
    engine::AppConfig config;
    config.assetsRoot = dir.Path() / "assets";
    device = std::make_unique<engine::TestDriver>(std::move(config));
    device->GetApp().Assets().Register<AdSettings>(AdSettings::ASSET_NAME, &AdSettings::Read,
                                                   "test");
    network = std::make_shared<ScriptedAdNetwork>();
    AdSdk::Install(network);
    LogCapture log;
    AdsManager::CreateInterstitialAdGame();
    // The failed create left no current unit, so this show adds a second, different error line to
    // the one about the prefab.
    AdsManager::ShowInterstitialAd([] {});
    EXPECT_EQ(AdsManager::InterstitialAdBehavior(), nullptr);
    EXPECT_EQ(Count(log.lines, "Error: Prefabs/InterstitialAdBehavior prefab not found!"), 1u);
    EXPECT_EQ(Count(log.lines, "AdsManager: interstitialAdBehavior is null!"), 1u);
}

TEST_F(AdsManagerTest, AFailedLoadIsLoggedAsAWarning) {
    Boot();
    // The default answer applies to the banner and the interstitial alike, which is why two
    // failure lines are expected.
    network->SetDefaultLoad({LoadOutcome::NO_FILL});
    LogCapture log;
    CreateAndLoadMenuAds();
    EXPECT_EQ(Count(log.lines, "OnAdFailToLoad: No fill"), 2u);
    std::size_t warnings = 0;
    // Lines and levels run in parallel, so one index gives a message and its level. Counting the
    // pairs proves that both failures are warnings, which the text alone would not show.
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        warnings +=
            log.lines[i] == "OnAdFailToLoad: No fill" && log.levels[i] == LogUtils::Level::WARNING;
    }
    EXPECT_EQ(warnings, 2u);
}

// Each way a show can go, with the close action: it runs exactly once, and only when the ad
// is gone or was never there.
TEST_F(AdsManagerTest, ShowInterstitialAdRunsItsCloseActionExactlyOnce) {
    // The last three fields say how the ad ends: closed by the test, after a wait in seconds, or
    // at once, meaning that the action runs inside the show call before any frame.
    struct Case {
        const char* what;
        LoadOutcome load;
        ShowOutcome show;
        bool closeByHand;
        float wait;
        bool atOnce;
    };
    // The last two rows have no loaded ad to show, so their action runs at once. In the "never
    // closes" row no close event comes, and only the passing of 60.5 seconds can bring the action.
    const Case cases[] = {
        {"closed by the player", LoadOutcome::FILL, ShowOutcome::OPEN, true, 0.0f, false},
        {"opens and closes", LoadOutcome::FILL, ShowOutcome::OPEN_AND_CLOSE, false, 0.0f, false},
        {"show error", LoadOutcome::FILL, ShowOutcome::ERROR, false, 0.0f, false},
        {"never closes", LoadOutcome::FILL, ShowOutcome::OPEN, false, 60.5f, false},
        {"no fill", LoadOutcome::NO_FILL, ShowOutcome::OPEN, false, 0.0f, true},
        {"load never answers", LoadOutcome::NEVER, ShowOutcome::OPEN, false, 0.0f, true},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answers are scripted before the load and the show that use them, and anew in each
        // pass.
        network->ScriptLoad({c.load});
        network->ScriptShow({c.show});
        AdsManager::CreateInterstitialAdGame();
        AdsManager::LoadInterstitialAd();
        device->Step();
        int runs = 0;
        AdsManager::ShowInterstitialAd([&runs] { ++runs; });
        // Checked before the next frame, which separates an action run inside the show call from
        // one that waits for the ad.
        EXPECT_EQ(runs, c.atOnce ? 1 : 0);
        device->Step();
        // The ad is open by now and the action must still be waiting. Close() only reports from
        // the network's side, so another frame follows before the count is read.
        if (c.closeByHand) {
            EXPECT_EQ(runs, 0);
            network->Last(AdFormat::INTERSTITIAL)->Close();
            device->Step();
        }
        device->FastForward(c.wait);
        // For the row that never closes, the count goes 0 after the show, 0 after the frame, then
        // 1 after 60.5 seconds.
        EXPECT_EQ(runs, 1);
        // A later show without an action of its own does not run this one again.
        AdsManager::ShowInterstitialAd();
        // Waits longer than the longest row did, so a timer or action left over from the first
        // show would raise the count to 2.
        device->FastForward(61.0f);
        EXPECT_EQ(runs, 1);
        // Drops the unit so that the next row does not start with this row's ad still in the
        // scene.
        AdsManager::DestroyInterstitialAd();
    }
}

TEST_F(AdsManagerTest, ASecondShowBeforeTheCloseReplacesTheCloseAction) {
    Boot();
    CreateAndLoadMenuAds();
    std::vector<std::string> ran;
    AdsManager::ShowInterstitialAd([&ran] { ran.emplace_back("first"); });
    device->Step();
    // The first ad is still open. This call neither runs nor queues the first action but takes its
    // place, so a caller that shows twice must not rely on the first one.
    AdsManager::ShowInterstitialAd([&ran] { ran.emplace_back("second"); });
    device->Step();
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_TRUE(AdsManager::HasCurrentInterstitialShown());
    // One close brings one action, the latest; "first" is never run.
    network->Last(AdFormat::INTERSTITIAL)->Close();
    device->Step();
    EXPECT_THAT(ran, ElementsAre("second"));
}

TEST_F(AdsManagerTest, CallsOnUnitsThatDoNotExistLogOnlyForShowsAndVisibility) {
    Boot();
    LogCapture log;
    AdsManager::LoadBannerAd(false);
    AdsManager::LoadInterstitialAd();
    // The form that takes ids also needs an existing unit: it does not create one from them.
    AdsManager::LoadInterstitialAd("a", "i");
    AdsManager::LoadRewardAd();
    AdsManager::ShowInterstitialAd();
    AdsManager::DestroyBannerAd();
    AdsManager::DestroyInterstitialAd();
    AdsManager::DestroyRewardedAd();
    EXPECT_FALSE(AdsManager::IsRewardAdLoaded());
    EXPECT_FALSE(AdsManager::HasCurrentInterstitialShown());
    // Splits the log in two. Lines from the calls above, such as the manager's start, are not
    // compared; only what the next four calls add is.
    const std::size_t quiet = log.lines.size();
    AdsManager::SetBannerAdVisible(true);
    AdsManager::ShowBannerAd();
    AdsManager::HideBannerAd();
    AdsManager::ShowRewardAd();
    const std::vector<std::string> errors(log.lines.begin() + static_cast<long>(quiet),
                                          log.lines.end());
    // Three banner calls give three equal lines, and the rewarded show gives the fourth. The order
    // follows the calls.
    EXPECT_THAT(errors, ElementsAre("AdsManager: bannerAdBehavior is null!",
                                    "AdsManager: bannerAdBehavior is null!",
                                    "AdsManager: bannerAdBehavior is null!",
                                    "AdsManager: rewardedAdBehavior is null!"));
    // None of the loads above reached the network, since no unit was there to ask for an ad.
    EXPECT_EQ(network->AdCount(), 0u);
}

TEST_F(AdsManagerTest, BannerVisibilityAndTheRewardedUnitGoThroughTheCurrentUnits) {
    Boot();
    CreateAndLoadMenuAds();
    const auto banner = network->Last(AdFormat::BANNER);
    // The menu helper passes false to LoadBannerAd, and the loaded banner stays hidden until a
    // visibility call.
    EXPECT_FALSE(banner->IsDisplayed());
    AdsManager::SetBannerAdVisible(true);
    EXPECT_TRUE(banner->IsDisplayed());
    AdsManager::HideBannerAd();
    EXPECT_FALSE(banner->IsDisplayed());

    // Scripts the next show to open, pay out 5 coins and close, all without a call from the test.
    network->ScriptShow({ShowOutcome::OPEN_REWARD_AND_CLOSE, "", {"coins", 5.0}});
    AdsManager::CreateRewardAd();
    std::vector<Reward> rewards;
    // The listener goes on the unit itself, so it can be added only after the create, and must be
    // there before the show that earns the reward.
    AdsManager::RewardedAdBehavior()->OnUserEarnedReward.AddListener(
        [&rewards](const Reward& reward) { rewards.push_back(reward); });
    AdsManager::LoadRewardAd();
    device->Step();
    EXPECT_TRUE(AdsManager::IsRewardAdLoaded());
    AdsManager::ShowRewardAd();
    device->Step();
    EXPECT_THAT(rewards, ElementsAre(Reward{"coins", 5.0}));
    // A shown ad is used up: the unit reports nothing loaded until another load succeeds.
    EXPECT_FALSE(AdsManager::IsRewardAdLoaded());
}

TEST_F(AdsManagerTest, DestroyReleasesTheAdDestroysTheObjectAndForgetsTheUnit) {
    Boot();
    CreateAndLoadMenuAds();
    AdsManager::CreateRewardAd();
    // No frame runs after this load, so the rewarded ad is destroyed right after it was requested.
    AdsManager::LoadRewardAd();
    AdsManager::DestroyBannerAd();
    AdsManager::DestroyInterstitialAd();
    AdsManager::DestroyRewardedAd();
    // The network keeps its record of the ads after their units are gone, which lets the test see
    // that each was released and not merely forgotten.
    for (std::size_t i = 0; i < network->AdCount(); ++i) {
        EXPECT_TRUE(network->Ad(i)->IsDestroyed()) << network->Ad(i)->Label();
    }
    EXPECT_EQ(AdsManager::BannerAdBehavior(), nullptr);
    EXPECT_EQ(AdsManager::InterstitialAdBehavior(), nullptr);
    EXPECT_EQ(AdsManager::RewardedAdBehavior(), nullptr);
    // Looked up by object name with no frame in between, so the objects must be gone as soon as
    // the destroy calls return.
    EXPECT_EQ(device->Find("BannerAdMenu"), nullptr);
    EXPECT_EQ(device->Find("InterstitialAdMenu"), nullptr);
    EXPECT_EQ(device->Find("RewardedAd"), nullptr);
}

// Ads off, by the settings or by the app's switch: nothing is made, loaded or shown, no line
// is logged for a missing unit, and every close action runs at once.
TEST_F(AdsManagerTest, WithAdsOffEveryCallDoesNothingAndCloseActionsRunAtOnce) {
    for (const bool bySettings : {true, false}) {
        SCOPED_TRACE(bySettings ? "AdEnabled false" : "SetAdsEnabled(false)");
        // The first pass turns ads off in the settings. The second leaves them on there and uses
        // the app's switch below, and both must give the same results.
        Boot({{"AdEnabled", !bySettings}});
        if (!bySettings) {
            AdsManager::SetAdsEnabled(false);
        }
        LogCapture log;
        EXPECT_FALSE(AdsManager::AdsEnabled());
        CreateAndLoadMenuAds();
        AdsManager::CreateRewardAd();
        AdsManager::LoadRewardAd();
        AdsManager::SetBannerAdVisible(true);
        AdsManager::ShowRewardAd();
        int runs = 0;
        AdsManager::ShowInterstitialAd([&runs] { ++runs; });
        // No frame has run since the show, so code that continues in its close action is not held
        // up when ads are off.
        EXPECT_EQ(runs, 1);
        AdsManager::ShowInterstitialAd();
        EXPECT_EQ(AdsManager::BannerAdBehavior(), nullptr);
        EXPECT_EQ(AdsManager::InterstitialAdBehavior(), nullptr);
        EXPECT_EQ(AdsManager::RewardedAdBehavior(), nullptr);
        EXPECT_EQ(network->AdCount(), 0u);
        // Each Boot installs a new network, so the count is 1 in both passes: ads being off does
        // not stop the network from starting.
        EXPECT_EQ(network->Initializations(), 1);
        // The fragment "is null" is common to the missing-unit messages of all three kinds, so one
        // search covers them.
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find("is null"), std::string::npos) << line;
        }
    }
}

TEST_F(AdsManagerTest, TheAppSwitchWaitsForTheFirstCallAndTurningAdsOffEndsAShowingAd) {
    Boot();
    LogCapture log;
    AdsManager::SetAdsEnabled(false);
    AdsManager::SetAdsEnabled(true);
    // The app's switch alone starts nothing: the network waits for the first ads call.
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(network->Initializations(), 0);

    CreateAndLoadMenuAds();
    int runs = 0;
    AdsManager::ShowInterstitialAd([&runs] { ++runs; });
    device->Step();
    EXPECT_EQ(runs, 0);
    // The interstitial is still open. Turning ads off runs its waiting action inside this call, so
    // the count is 1 before any frame, and both current units are destroyed and forgotten.
    AdsManager::SetAdsEnabled(false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(AdsManager::InterstitialAdBehavior(), nullptr);
    EXPECT_EQ(AdsManager::BannerAdBehavior(), nullptr);
    EXPECT_TRUE(network->Last(AdFormat::INTERSTITIAL)->IsDestroyed());
    EXPECT_TRUE(network->Last(AdFormat::BANNER)->IsDestroyed());
}

// A desktop build loads "unexpected_platform", which a phone network rejects: the failure is
// logged and the game goes on.
TEST_F(AdsManagerTest, OnADesktopTheLoadsFailAndTheCloseActionsStillRun) {
    Boot({}, RuntimePlatform::LINUX_PLAYER);
    LogCapture log;
    AdsManager::CreateBannerAdGame(BannerAdSize::BANNER, AdPosition::BOTTOM);
    AdsManager::CreateInterstitialAdGame();
    AdsManager::LoadBannerAd(false);
    AdsManager::LoadInterstitialAd();
    device->Step();
    // Neither the Android nor the iOS id is used on a desktop; the constant is what reaches the
    // network.
    EXPECT_EQ(network->Last(AdFormat::INTERSTITIAL)->AdUnitId(),
              AdConstants::AD_UNEXPECTED_PLATFORM);
    EXPECT_EQ(
        Count(log.lines, std::string("OnAdFailToLoad: ") + ScriptedAdNetwork::REJECTED_MESSAGE),
        2u);
    int runs = 0;
    // The load has already failed, so the action runs before the call returns and no frame is
    // needed.
    AdsManager::ShowInterstitialAd([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdsManager::HasCurrentInterstitialShown());
}

TEST(AdSettingsTest, AMalformedFieldIsRefusedWithItsName) {
    struct Case {
        const char* what;
        nlohmann::json settings;
        const char* field;
    };
    // Each row breaks one rule. The reversed delays, 1.0 for the minimum and 0.5 for the maximum,
    // clash only as a pair, and the error names the maximum.
    const Case cases[] = {
        {"Android id in lower case",
         {{"AdTestDeviceIdSamsungA32", "a8dec42200e944b7c08e2328cf4b75c0"}},
         "AdTestDeviceIdSamsungA32"},
        {"iOS id too short", {{"AdTestDeviceIdIpad", "3f9a1c7e"}}, "AdTestDeviceIdIpad"},
        {"not hexadecimal",
         {{"AdTestDeviceIdSamsungJ7", "5D0C8B1E7A2F4936B8E1C0D47F3A9EXX"}},
         "AdTestDeviceIdSamsungJ7"},
        {"zero timeout", {{"AdShowTimeoutSeconds", 0}}, "AdShowTimeoutSeconds"},
        {"fill rate above 1", {{"HouseFillRate", 1.5}}, "HouseFillRate"},
        {"delays reversed",
         {{"HouseLoadDelayMinSeconds", 1.0}, {"HouseLoadDelayMaxSeconds", 0.5}},
         "HouseLoadDelayMaxSeconds"},
        {"wrong type", {{"AdEnabled", "yes"}}, "AdEnabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own directory and app, so no settings carry over. The directory is
        // declared before the driver and therefore outlives it.
        engine::TempDir dir;
        dir.Write("AdSettings.json", c.settings.dump());
        engine::TestDriver driver;
        engine::App& app = driver.GetApp();
        app.Assets().SetRoot(dir.Path());
        app.Assets().Register<AdSettings>(AdSettings::ASSET_NAME, &AdSettings::Read, "test");
        const engine::LogCapture errors(app);
        // A refused asset makes Preload return false rather than throw; the reason is found only
        // in the error log.
        EXPECT_FALSE(app.Assets().Preload(AdSettings::ASSET_NAME));
        ASSERT_EQ(errors.lines.size(), 1u);
        // The message must name the field, so that whoever edits the JSON can find the bad entry.
        EXPECT_NE(errors.lines[0].find(c.field), std::string::npos) << errors.lines[0];
    }
}

}  // namespace
}  // namespace gallop::services::ads

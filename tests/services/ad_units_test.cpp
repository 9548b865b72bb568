/*
 * Runs the interstitial, rewarded and banner units against a scripted ad network on a device that
 * the test moves forward by hand, and checks what the units' listeners hear. A test scripts the
 * network's answer, makes a unit, watches its events, calls Load or Show, and then steps a frame
 * or fast-forwards some seconds. Network answers reach the listeners only in a later step, so the
 * checks made before it prove that nothing was raised inside the call. A Show with no loaded ad is
 * different: it is answered within the call. The table tests destroy each case's unit before the
 * next one starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "engine/app/time.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_size.h"
#include "services/ads/banner_ad_behavior.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/rewarded_ad_behavior.h"

namespace gallop::services::ads {
namespace {

using engine::RuntimePlatform;
using framework::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using LoadOutcome = ScriptedAdNetwork::LoadOutcome;
using ShowOutcome = ScriptedAdNetwork::ShowOutcome;

struct AdUnitsTest : AdsTest {
    void SetUp() override { Boot(); }
    // The time scale is global and one test sets it to 0. An ASSERT that fails there returns
    // before the scale is put back, so it is restored here for the tests that follow. Without a
    // device this is skipped.
    void TearDown() override {
        if (device) {
            engine::Time::SetTimeScale(1.0f);
        }
    }
};

// The network answers from a thread of its own, inside the load call; the unit raises the
// answer on the main thread in the next frame, never inside the call.
TEST_F(AdUnitsTest, LoadAnswersAreRaisedOnTheMainThreadInTheNextFrame) {
    struct Case {
        const char* what;
        ScriptedAdNetwork::LoadScript script;
        int loaded;
        std::vector<std::string> failures;
    };
    // NO_FILL is reported with the fixed text "No fill", while ERROR passes on the message from
    // the script.
    const Case cases[] = {
        {"fill", {LoadOutcome::FILL}, 1, {}},
        {"no fill", {LoadOutcome::NO_FILL}, 0, {"No fill"}},
        {"load error", {LoadOutcome::ERROR, "Network error"}, 0, {"Network error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->ScriptLoad(c.script);
        auto& unit = MakeUnit<InterstitialAdBehavior>();
        UnitEvents events;
        events.Watch(unit);
        unit.Load(false);
        // The network has already answered by now, so an event here would mean that the unit
        // raised it inside Load.
        EXPECT_TRUE(events.order.empty());
        device->Step();
        EXPECT_EQ(events.loaded, c.loaded);
        EXPECT_EQ(events.failures, c.failures);
        // A load that failed leaves the unit neither loaded nor loading, so a new Load can follow.
        EXPECT_EQ(unit.IsLoaded(), c.loaded == 1);
        EXPECT_FALSE(unit.IsLoading());
        // UnitEvents notes the thread of each event. The test body runs on the main thread, so its
        // own id is the one expected.
        for (const std::thread::id thread : events.threads) {
            EXPECT_EQ(thread, std::this_thread::get_id());
        }
        engine::SceneObject::Destroy(&unit.Object());
    }
}

TEST_F(AdUnitsTest, ASlowLoadIsRaisedWhenAnsweredAndOneThatNeverAnswersIsGivenUp) {
    // NEVER leaves the load open, so the test itself decides when the answer comes by calling Fill
    // on the ad. Three seconds without an answer are within the default load timeout, so the unit
    // must still be loading.
    network->SetDefaultLoad({LoadOutcome::NEVER});
    auto& slow = MakeUnit<InterstitialAdBehavior>();
    UnitEvents slowEvents;
    slowEvents.Watch(slow);
    slow.Load(false);
    device->FastForward(3.0f);
    EXPECT_TRUE(slowEvents.order.empty());
    EXPECT_TRUE(slow.IsLoading());
    const auto answered = network->Last(AdFormat::INTERSTITIAL);
    ScriptedAdNetwork::OnNetworkThread([&answered] { answered->Fill(); });
    device->Step();
    EXPECT_EQ(slowEvents.loaded, 1);
    EXPECT_TRUE(slow.IsLoaded());

    auto& never = MakeUnit<InterstitialAdBehavior>();
    // The first value is the load timeout, as the 2 s in the failure message shows. The other two
    // equal the waits for opening and closing that the next test sees with the defaults.
    never.SetTimeouts({2.0, 5.0, 60.0});
    UnitEvents events;
    events.Watch(never);
    never.Load(false);
    const auto silent = network->Last(AdFormat::INTERSTITIAL);
    // 1.9 s is just inside the timeout, and the further 0.2 s makes 2.1 s, just past it.
    device->FastForward(1.9f);
    EXPECT_TRUE(events.order.empty());
    device->FastForward(0.2f);
    EXPECT_THAT(events.failures, ElementsAre("The ad network did not answer in 2 s"));
    // Giving up releases the ad as well, so an answer that comes later has no ad to make ready.
    EXPECT_TRUE(silent->IsDestroyed());
    EXPECT_FALSE(never.IsLoading());
    // A late answer finds the ad released; the unit has nothing to show and says so at once.
    ScriptedAdNetwork::OnNetworkThread([&silent] { silent->Fill(); });
    device->Step();
    EXPECT_EQ(events.loaded, 0);
    never.Show();
    EXPECT_EQ(events.afterAd, 1);
}

// Whatever ends a show (the close, a show error, or a network that never opens or never
// closes the ad), the caller hears it exactly once, and in real time even while the game is
// paused.
TEST_F(AdUnitsTest, AnInterstitialRaisesAfterAdActionOnceForEveryWayAShowEnds) {
    struct Case {
        const char* what;
        ScriptedAdNetwork::ShowScript script;
        bool closedByThePlayer;
        float wait;
        const char* warning;
    };
    // `wait` is the time needed for the unit to give up: 5.1 s passes the 5 s allowed for opening,
    // and 60.1 s the 60 s allowed for closing. Cases that end by themselves wait 0 and expect no
    // timeout warning.
    const Case cases[] = {
        {"closed by the player", {ShowOutcome::OPEN}, true, 0.0f, nullptr},
        {"opens and closes", {ShowOutcome::OPEN_AND_CLOSE}, false, 0.0f, nullptr},
        {"show error",
         {ShowOutcome::ERROR, "Ad expired"},
         false,
         0.0f,
         "InterstitialAdBehavior: show failed: Ad expired"},
        {"never opens",
         {ShowOutcome::NEVER},
         false,
         5.1f,
         "InterstitialAdBehavior: the ad did not open in 5 s; going on without it"},
        {"never closes",
         {ShowOutcome::OPEN},
         false,
         60.1f,
         "InterstitialAdBehavior: the ad did not close in 60 s; going on without it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        network->ScriptShow(c.script);
        auto& unit = MakeUnit<InterstitialAdBehavior>();
        UnitEvents events;
        events.Watch(unit);
        unit.Load(false);
        device->Step();
        ASSERT_TRUE(unit.IsLoaded());
        const auto ad = network->Last(AdFormat::INTERSTITIAL);
        // Stops game time only after the load, so everything about the show has to run on real
        // time. A timeout counted in scaled time would never expire here, and the game would wait
        // for ever.
        engine::Time::SetTimeScale(0.0f);
        unit.Show();
        EXPECT_TRUE(unit.HasShown());
        device->Step();
        if (c.closedByThePlayer) {
            // The ad has been open for 30 s, half the time allowed for closing, so the unit must
            // go on waiting for the player.
            device->FastForward(30.0f);
            EXPECT_EQ(events.afterAd, 0);
            ScriptedAdNetwork::OnNetworkThread([&ad] { ad->Close(); });
            device->Step();
        }
        device->FastForward(c.wait);
        EXPECT_EQ(events.afterAd, 1);
        EXPECT_FALSE(unit.IsShowing());
        // Closes the ad again, or late if the unit has already given up on it, and then passes the
        // longest timeout once more. Neither may raise the action a second time.
        ad->Close();
        device->FastForward(61.0f);
        EXPECT_EQ(events.afterAd, 1);
        if (c.warning != nullptr) {
            EXPECT_EQ(Count(log.lines, c.warning), 1u);
        }
        // HasShown is set by the Show call on a loaded ad and stays set, even if the show failed
        // or the ad never opened.
        EXPECT_TRUE(unit.HasShown());
        engine::Time::SetTimeScale(1.0f);
        engine::SceneObject::Destroy(&unit.Object());
    }
}

TEST_F(AdUnitsTest, AShowWithNoLoadedAdRaisesAfterAdActionWithinTheCall) {
    struct Case {
        const char* what;
        std::vector<LoadOutcome> loads;
        bool showFirst;
    };
    // None of these cases has an ad ready at the checked Show: no load was made, it failed, it is
    // still open, or its ad has been used up by an earlier show.
    const Case cases[] = {
        {"never loaded", {}, false},
        {"load failed", {LoadOutcome::NO_FILL}, false},
        {"load still pending", {LoadOutcome::NEVER}, false},
        {"ad already shown and closed", {LoadOutcome::FILL}, true},
    };
    network->SetDefaultShow({ShowOutcome::OPEN_AND_CLOSE});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& unit = MakeUnit<InterstitialAdBehavior>();
        UnitEvents events;
        events.Watch(unit);
        for (const LoadOutcome outcome : c.loads) {
            network->ScriptLoad({outcome});
            unit.Load(false);
            device->Step();
        }
        // The first show uses up the ad and raises the action once, so this case starts with a
        // count of 1 and the others with 0. That is why the check compares with `before`.
        if (c.showFirst) {
            unit.Show();
            device->Step();
            ASSERT_EQ(events.afterAd, 1);
        }
        const int before = events.afterAd;
        unit.Show();
        // There is no Step between Show and this check, so the caller can go on at once instead of
        // waiting for a frame.
        EXPECT_EQ(events.afterAd, before + 1);
        // A Show that found no ad does not count as shown; only the case with a real first show
        // has the flag set.
        EXPECT_EQ(unit.HasShown(), c.showFirst);
        engine::SceneObject::Destroy(&unit.Object());
    }
}

TEST_F(AdUnitsTest, ASecondShowWhileTheAdIsOnScreenWaitsForThatAdsClose) {
    auto& unit = MakeUnit<InterstitialAdBehavior>();
    UnitEvents events;
    events.Watch(unit);
    unit.Load(false);
    device->Step();
    unit.Show();
    device->Step();
    // The second call neither reaches the network, where the ad still counts one show, nor raises
    // the action at once as a call without an ad does. The single close then answers both calls
    // with one action.
    unit.Show();
    device->Step();
    const auto ad = network->Last(AdFormat::INTERSTITIAL);
    EXPECT_EQ(ad->Shows(), 1);
    EXPECT_EQ(events.afterAd, 0);
    ad->Close();
    device->Step();
    EXPECT_EQ(events.afterAd, 1);
}

TEST_F(AdUnitsTest, TwoLoadsInARowDestroyTheFirstAdBeforeMakingTheSecondAndOnlyItRaisesEvents) {
    LogCapture log;
    auto& unit = MakeUnit<InterstitialAdBehavior>();
    UnitEvents events;
    events.Watch(unit);
    // Both fills are answered inside the calls, so the first one is already on its way to
    // the main thread when the second load replaces its ad.
    unit.Load(false);
    unit.Load(false);
    // The first ad has to be destroyed before the second is created, so a unit never holds two
    // ads. The order of the calls is therefore checked as well as their number.
    EXPECT_THAT(network->Calls(),
                ElementsAre("create interstitial#1 android-unit", "load interstitial#1",
                            "destroy interstitial#1", "create interstitial#2 android-unit",
                            "load interstitial#2"));
    device->Step();
    // Two answers were on their way, but the first belongs to an ad that has been replaced and
    // must be dropped; otherwise the listeners would hear two loads for one usable ad.
    EXPECT_EQ(events.loaded, 1);
    EXPECT_TRUE(unit.IsLoaded());

    // This overload takes an Android id and an iOS id and picks one by platform; here the Android
    // id is used.
    unit.Load("custom-android", "custom-ios");
    EXPECT_EQ(network->Last(AdFormat::INTERSTITIAL)->AdUnitId(), "custom-android");
    unit.Destroy();
    unit.Destroy();
    EXPECT_TRUE(network->Last(AdFormat::INTERSTITIAL)->IsDestroyed());
    // The load with custom ids logs its own line and then the ordinary one, so three loads give
    // four lines. The second Destroy finds nothing to release and logs nothing.
    EXPECT_THAT(log.lines,
                ElementsAre("InterstitialAdBehavior: load ad", "InterstitialAdBehavior: load ad",
                            "InterstitialAdBehavior: load ad - custom adUnitId",
                            "InterstitialAdBehavior: load ad", "InterstitialAdBehavior: destroy"));
}

TEST_F(AdUnitsTest, AUnitDestroyedWithAnAnswerOnItsWayReleasesItsAdAndRaisesNothing) {
    int raised = 0;
    {
        auto& unit = MakeUnit<RewardedAdBehavior>();
        unit.OnAdLoaded.AddListener([&raised] { ++raised; });
        unit.Load(false);
        // Destroys the unit before the frame in which the answer would be raised. The queued
        // answer must not reach the unit any more, and the ad must be released along with its
        // owner.
        engine::SceneObject::Destroy(&unit.Object());
    }
    device->Step();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(network->Last(AdFormat::REWARDED)->IsDestroyed());
}

TEST_F(AdUnitsTest, ABannerLoadedWithoutAutoShowStaysHiddenUntilMadeVisible) {
    LogCapture log;
    auto& banner = MakeUnit<BannerAdBehavior>();
    banner.SetBannerAdSize(BannerAdSize::BANNER);
    banner.SetBannerAdPosition(AdPosition::TOP);
    UnitEvents events;
    events.Watch(banner);
    // There is no banner view yet, so this does nothing: it logs no line, and the request is not
    // remembered, since the banner is still hidden after its load.
    banner.SetVisibility(true);
    banner.Load(false);
    device->Step();
    const auto view = network->Last(AdFormat::BANNER);
    EXPECT_EQ(events.loaded, 1);
    EXPECT_EQ(view->Size(), AdSize::Banner());
    EXPECT_EQ(view->Position(), AdPosition::TOP);
    EXPECT_FALSE(view->IsDisplayed());
    banner.SetVisibility(true);
    EXPECT_TRUE(view->IsDisplayed());
    banner.SetVisibility(false);
    EXPECT_FALSE(view->IsDisplayed());
    // Banners have no loaded state or show call of their own.
    EXPECT_FALSE(banner.IsLoaded());
    // The view was hidden just before, so this shows that Show does not make a banner visible;
    // only SetVisibility or loading with auto-show does.
    banner.Show();
    EXPECT_FALSE(view->IsDisplayed());

    auto& shown = MakeUnit<BannerAdBehavior>();
    shown.Load(true);
    device->Step();
    EXPECT_TRUE(network->Last(AdFormat::BANNER)->IsDisplayed());
    // This unit was given no size, so it shows that the default is the smart banner.
    EXPECT_EQ(network->Last(AdFormat::BANNER)->Size(), AdSize::SmartBanner());

    banner.Destroy();
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_FALSE(banner.HasBannerView());
    // After Destroy there is no view again, so the call is ignored and leaves no line in the log
    // checked below.
    banner.SetVisibility(true);
    EXPECT_THAT(log.lines,
                ElementsAre("BannerAdBehavior: load ad", "BannerAdBehavior: Set visibility True",
                            "BannerAdBehavior: Set visibility False", "BannerAdBehavior: load ad",
                            "BannerAdBehavior: destroy"));
}

// Needs no booted device, since the mapping is static and Resolve gets the screen as an argument.
TEST(BannerSizeTest, TheGamesBannerSizesMapToTheNetworksAndResolveOnEachScreen) {
    EXPECT_EQ(BannerAdBehavior::GetBannerAdSize(BannerAdSize::BANNER), AdSize::Banner());
    EXPECT_EQ(BannerAdBehavior::GetBannerAdSize(BannerAdSize::SMART_BANNER), AdSize::SmartBanner());
    EXPECT_EQ(BannerAdBehavior::GetBannerAdSize(BannerAdSize::ADAPTIVE_BANNER),
              AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH));
    struct Case {
        const char* what;
        AdSize size;
        glm::vec2 screen;
        glm::vec2 expected;
    };
    // The standard size ignores the screen. A smart banner takes the screen's width, and its
    // height changes with the screen: 50 at 360 x 640, but 32 at 640 x 360. FULL_WIDTH also
    // resolves to the screen's width, while an explicit width of 320 stays 320 on a screen 360
    // wide.
    const Case cases[] = {
        {"standard", AdSize::Banner(), {360, 640}, {320, 50}},
        {"smart, portrait phone", AdSize::SmartBanner(), {360, 640}, {360, 50}},
        {"smart, landscape phone", AdSize::SmartBanner(), {640, 360}, {640, 32}},
        {"smart, tablet", AdSize::SmartBanner(), {800, 1280}, {800, 90}},
        {"adaptive, portrait phone",
         AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH),
         {360, 640},
         {360, 56}},
        {"adaptive, landscape phone",
         AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH),
         {640, 360},
         {640, 54}},
        {"adaptive, tablet",
         AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FULL_WIDTH),
         {800, 1280},
         {800, 90}},
        {"adaptive, narrower than the screen",
         AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(320),
         {360, 640},
         {320, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.size.Resolve(c.screen), c.expected);
    }
}

TEST_F(AdUnitsTest, ARewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        ScriptedAdNetwork::ShowScript script;
        std::vector<std::string> order;
    };
    // The reward has to come before the close, so that a listener acting on the close already
    // knows whether it was earned. A show error is heard as a close too, without a reward, so the
    // caller is not left waiting.
    const Case cases[] = {
        {"watched",
         {ShowOutcome::OPEN_REWARD_AND_CLOSE, "", {"coins", 25.0}},
         {"loaded", "reward", "closed"}},
        {"closed early", {ShowOutcome::OPEN_AND_CLOSE}, {"loaded", "closed"}},
        {"show error", {ShowOutcome::ERROR, "Ad expired"}, {"loaded", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->ScriptShow(c.script);
        auto& unit = MakeUnit<RewardedAdBehavior>();
        UnitEvents events;
        events.Watch(unit);
        unit.Load(false);
        device->Step();
        ASSERT_TRUE(unit.IsLoaded());
        unit.Show();
        device->Step();
        EXPECT_EQ(events.order, c.order);
        // Only the watched case expects three events, and only there is a reward compared, by its
        // type and amount.
        if (c.order.size() == 3) {
            EXPECT_THAT(events.rewards, ElementsAre(Reward{"coins", 25.0}));
        }
        // A shown ad is used up.
        if (c.script.Outcome != ShowOutcome::ERROR) {
            EXPECT_FALSE(unit.IsLoaded());
        }
        engine::SceneObject::Destroy(&unit.Object());
    }
}

TEST_F(AdUnitsTest, EachPhoneLoadsItsOwnIdAndAnyOtherPlatformLoadsUnexpectedPlatform) {
    const struct {
        RuntimePlatform platform;
        const char* id;
    } cases[] = {
        {RuntimePlatform::ANDROID, "android-unit"},
        {RuntimePlatform::IOS, "ios-unit"},
        {RuntimePlatform::LINUX_PLAYER, AdConstants::AD_UNEXPECTED_PLATFORM},
        {RuntimePlatform::WINDOWS_PLAYER, AdConstants::AD_UNEXPECTED_PLATFORM},
        {RuntimePlatform::MACOS_PLAYER, AdConstants::AD_UNEXPECTED_PLATFORM},
        {RuntimePlatform::LINUX_EDITOR, AdConstants::AD_UNEXPECTED_PLATFORM},
    };
    // Passes the platform in directly, so the choice of id is checked for all six platforms
    // without changing the one the game runs on.
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        EXPECT_EQ(AbstractAdBehavior::AdUnitIdFor(c.platform, "android-unit", "ios-unit"), c.id);
    }

    // A desktop build's units all load the rejected id and fail the ordinary way.
    engine::Platform::SetOverride(RuntimePlatform::LINUX_PLAYER);
    auto& banner = MakeUnit<BannerAdBehavior>();
    auto& interstitial = MakeUnit<InterstitialAdBehavior>();
    auto& rewarded = MakeUnit<RewardedAdBehavior>();
    // One recorder watches all three units, so exactly three failures, with no other, mean that
    // each unit failed once.
    UnitEvents events;
    for (AbstractAdBehavior* unit :
         std::vector<AbstractAdBehavior*>{&banner, &interstitial, &rewarded}) {
        events.Watch(*unit);
        unit->Load(true);
    }
    device->Step();
    EXPECT_THAT(events.failures, ElementsAre(ScriptedAdNetwork::REJECTED_MESSAGE,
                                             ScriptedAdNetwork::REJECTED_MESSAGE,
                                             ScriptedAdNetwork::REJECTED_MESSAGE));
    // Looks at every ad the network was asked to make, so a unit that sent a phone's id from a
    // desktop build would be found even if its load failed in the same way.
    for (std::size_t i = 0; i < network->AdCount(); ++i) {
        EXPECT_EQ(network->Ad(i)->AdUnitId(), AdConstants::AD_UNEXPECTED_PLATFORM);
    }
}

}  // namespace
}  // namespace gallop::services::ads

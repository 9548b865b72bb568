/*
 * Checks the ad network that answers the game's ad requests itself, from the delayed jobs on its
 * server up to the banners and cards on the screen. The first test drives the server's clock by
 * hand; the others boot a device with a chosen fill rate and delay range and move time on with
 * FastForward. Loads are answered on the server's own thread, so results shared with a listener
 * need an atomic or a lock, while a unit hands the answer to the main thread. Tests ask the
 * network for ads directly, go through AdsManager or put creatives straight on the host, then
 * measure the objects that appear. Boot replaces the device, so pointers into an earlier one must
 * not outlive it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/app/time.h"
#include "engine/localisation/localizer.h"
#include "engine/log_capture.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "service_device_test.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/ad_settings.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_host.h"
#include "services/ads/house_ad_network.h"
#include "services/ads/house_ad_server.h"
#include "services/ads/house_banner.h"
#include "services/ads/house_full_screen_card.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/rewarded_ad_behavior.h"

namespace gallop::services::ads {
namespace {

using engine::RuntimePlatform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(HouseAdServerTest, JobsRunOnTheServerThreadOnceDueAndInOrder) {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    // Declared after the mutex and the vectors, so it is destroyed before them: job 4 is still
    // queued at the end of the test and refers to all three.
    HouseAdServer server;
    // The number is captured by value because the parameter is gone once the factory returns; the
    // rest is captured by reference, so the jobs write to the test's own locals.
    const auto job = [&](int number) {
        return [&, number] {
            const std::lock_guard lock(mutex);
            ran.push_back(number);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // Submitted out of due order on purpose. Job 2 is due at 0.5 and overtakes job 1, while jobs 1
    // and 3 share the time 1.0 and must keep the order in which they were submitted.
    server.Submit(1.0, job(1));
    server.Submit(0.5, job(2));
    server.Submit(1.0, job(3));
    server.Submit(2.0, job(4));
    // Short of the earliest due time, 0.5, so no job may have run yet.
    server.Advance(0.4);
    EXPECT_TRUE(ran.empty());
    // Advance returns once the due jobs have run.
    server.Advance(1.0);
    EXPECT_THAT(ran, ElementsAre(2, 1, 3));
    for (const std::thread::id thread : threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
    // The clock never goes back.
    server.Advance(0.0);
    // Jobs 1, 2 and 3 have left the queue; job 4, due at 2.0, is the one still waiting.
    EXPECT_EQ(server.Pending(), 1u);
}

struct HouseAdsTest : ServiceDeviceTest {
    // May be called several times in one test. The old device is reset first, because BootDevice
    // builds the new one before its assignment would release the old, and two apps would exist at
    // once. The terms and the settings are written before the device is made on that asset
    // directory.
    void Boot(nlohmann::json settings, RuntimePlatform platform = RuntimePlatform::ANDROID) {
        device.reset();
        // The creatives' texts come from the game's terms table.
        std::ifstream terms(std::filesystem::path(GALLOP_ASSETS_DIR) / "localization" /
                            "terms.csv");
        std::stringstream text;
        text << terms.rdbuf();
        dir.Write("assets/localization/terms.csv", text.str());
        BootDevice("AdSettings.json", settings.dump());
        engine::Platform::SetOverride(platform);
    }
    // Looks the network up afresh on each call, so it fits the latest Boot. The cast to a
    // reference throws std::bad_cast when another network is installed, which ends the test there.
    static HouseAdNetwork& House() { return dynamic_cast<HouseAdNetwork&>(AdSdk::Network()); }
    // The fill is a share from 0 to 1. Equal delays make the answer time exact: Settings(1.0, 0.5,
    // 0.5) fills every load after half a second, whereas 0.2 and 0.8 leave a range.
    static nlohmann::json Settings(double fill, double minDelay, double maxDelay) {
        return {{"HouseFillRate", fill},
                {"HouseLoadDelayMinSeconds", minDelay},
                {"HouseLoadDelayMaxSeconds", maxDelay}};
    }
    // Some tests stop the time scale to play a paused game. It is put back here, while the device
    // still exists, since the fixture's members are destroyed only after TearDown.
    void TearDown() override {
        if (device) {
            engine::Time::SetTimeScale(1.0f);
        }
    }
};

TEST_F(HouseAdsTest, AnAdLoadsAfterItsDelayInRealTimeAndIsAnsweredFromTheServerThread) {
    Boot(Settings(1.0, 0.5, 0.5));
    const AdSettings ids;
    auto ad = House().CreateInterstitialAd(ids.AndroidInterstitialAdUnitIdGame);
    std::atomic<bool> loaded = false;
    std::thread::id answeredOn;
    InterstitialAd::Listener listener;
    listener.OnAdLoaded = [&] {
        // The thread id is a plain variable, so it is written before the atomic flag is set: once
        // the main thread has read the flag as true, it can read the id without a race.
        answeredOn = std::this_thread::get_id();
        loaded = true;
    };
    ad->SetListener(std::move(listener));
    // A paused game does not stop the network.
    engine::Time::SetTimeScale(0.0f);
    ad->LoadAd();
    // 0.45 seconds is short of the delay of 0.5; the 0.1 that follows brings the total to 0.55 and
    // past it. The time scale is zero throughout, so a load that counted game time would never be
    // answered.
    device->FastForward(0.45f);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(ad->IsLoaded());
    device->FastForward(0.1f);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_NE(answeredOn, std::this_thread::get_id());

    // Through a unit the answer reaches the game on the main thread.
    auto& unit = engine::SceneObject::Create("Unit").AddComponent<InterstitialAdBehavior>();
    unit.SetAndroidAdUnitId(ids.AndroidInterstitialAdUnitIdGame);
    std::thread::id raisedOn;
    unit.OnAdLoaded.AddListener([&raisedOn] { raisedOn = std::this_thread::get_id(); });
    unit.Load(false);
    // The time scale is still zero here. The 0.05 seconds beyond the delay leave frames in which
    // the unit can pass the server thread's answer on to the main thread.
    device->FastForward(0.55f);
    EXPECT_TRUE(unit.IsLoaded());
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
}

TEST_F(HouseAdsTest, LoadsAreAnsweredWithinTheDelayRangeAndFilledAtTheFillRate) {
    struct Case {
        double fill;
        int minimumFilled, maximumFilled;
    };
    // Rates 0 and 1 must be exact. At 0.5, 200 independent draws fill 100 on average with a
    // standard deviation of about 7, so 70 to 130 allows more than four deviations to either side
    // and a chance failure is very rare.
    for (const Case& c : {Case{0.0, 0, 0}, Case{1.0, 200, 200}, Case{0.5, 70, 130}}) {
        SCOPED_TRACE(c.fill);
        Boot(Settings(c.fill, 0.2, 0.8));
        // The counters are atomic because the listeners run on the server's thread. They are
        // declared before the ads, which are therefore destroyed first, and the ads go at the end
        // of the pass, before the next Boot drops their device.
        std::atomic<int> filled = 0;
        std::atomic<int> failed = 0;
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 200; ++i) {
            ads.push_back(House().CreateInterstitialAd(AdSettings{}.IosInterstitialAdUnitIdMenu));
            InterstitialAd::Listener listener;
            listener.OnAdLoaded = [&filled] { ++filled; };
            listener.OnAdFailedToLoad = [&failed](const AdError& error) {
                EXPECT_EQ(error.Code, AdError::ErrorCode::NO_FILL);
                ++failed;
            };
            ads.back()->SetListener(std::move(listener));
            ads.back()->LoadAd();
        }
        // 0.19 seconds is just under the shortest delay of 0.2. With the next 0.62 the total is
        // 0.81, just over the longest delay of 0.8, by which time all 200 loads must have been
        // answered one way or the other.
        device->FastForward(0.19f);
        EXPECT_EQ(filled + failed, 0);
        device->FastForward(0.62f);
        EXPECT_EQ(filled + failed, 200);
        EXPECT_GE(filled, c.minimumFilled);
        EXPECT_LE(filled, c.maximumFilled);
    }
}

TEST_F(HouseAdsTest, ItServesOnlyItsOwnUnitsEachForItsFormat) {
    const AdSettings ids;
    struct Case {
        const char* what;
        bool servesDesktop;
        AdFormat format;
        std::string id;
        // The exact error message expected, or empty where the load must succeed.
        std::string failure;
    };
    const Case cases[] = {
        {"a banner unit", true, AdFormat::BANNER, ids.AndroidBannerAdUnitIdMenu, ""},
        {"an unknown unit", true, AdFormat::INTERSTITIAL, "someone-elses-unit",
         "Unknown ad unit id \"someone-elses-unit\""},
        {"a banner unit asked for an interstitial", true, AdFormat::INTERSTITIAL,
         ids.AndroidBannerAdUnitIdGame,
         "Ad unit \"" + ids.AndroidBannerAdUnitIdGame +
             "\" serves banner ads, not interstitial ads"},
        {"the desktop id, served", true, AdFormat::REWARDED, AdConstants::AD_UNEXPECTED_PLATFORM,
         ""},
        {"the desktop id, not served", false, AdFormat::INTERSTITIAL,
         AdConstants::AD_UNEXPECTED_PLATFORM,
         "Ad unit unexpected_platform is not served on this platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json settings = Settings(1.0, 0.1, 0.1);
        // Every case boots as Android, so whether the desktop id is served hangs on this setting
        // here and not on the platform.
        settings["HouseServesDesktop"] = c.servesDesktop;
        Boot(settings);
        std::atomic<int> loaded = 0;
        std::string failure;
        std::mutex mutex;
        const auto onLoaded = [&loaded] { ++loaded; };
        const auto onFailed = [&](const AdError& error) {
            const std::lock_guard lock(mutex);
            failure = error.Message;
        };
        // One pointer per format, of which a case fills one. They stand outside the switch so that
        // the ad is still alive when its answer falls due during the FastForward below.
        std::unique_ptr<BannerView> banner;
        std::unique_ptr<InterstitialAd> interstitial;
        std::unique_ptr<RewardedAd> rewarded;
        switch (c.format) {
            case AdFormat::BANNER:
                banner = House().CreateBannerView(c.id, AdSize::Banner(), AdPosition::BOTTOM);
                banner->SetListener({onLoaded, onFailed});
                banner->LoadAd();
                break;
            case AdFormat::INTERSTITIAL:
                interstitial = House().CreateInterstitialAd(c.id);
                // The empty slots are the listener's remaining callbacks, which are not needed
                // because the ad is loaded but not shown.
                interstitial->SetListener({onLoaded, onFailed, {}, {}, {}});
                interstitial->LoadAd();
                break;
            case AdFormat::REWARDED:
                rewarded = House().CreateRewardedAd(c.id);
                rewarded->SetListener({onLoaded, onFailed, {}, {}, {}, {}});
                rewarded->LoadAd();
                break;
        }
        device->FastForward(0.15f);
        // A load ends in one answer: either a single loaded call and no message, or no loaded call
        // and the message of the case.
        EXPECT_EQ(loaded, c.failure.empty() ? 1 : 0);
        EXPECT_EQ(failure, c.failure);
    }
}

// A desktop build, where the house network serves the "unexpected_platform" id: the card comes
// up over the game, holds its close button back for two real seconds even while the game is
// paused, and a tap on the button lets the game go on.
TEST_F(HouseAdsTest, AnInterstitialCardKeepsItsCloseButtonBackThenATapClosesIt) {
    // HouseServesDesktop is left out of these settings, so the load below rests on its default.
    Boot(Settings(1.0, 0.3, 0.3), RuntimePlatform::LINUX_PLAYER);
    AdsManager::CreateInterstitialAdGame();
    AdsManager::LoadInterstitialAd();
    device->WaitFor([] { return AdsManager::InterstitialAdBehavior()->IsLoaded(); }, 60,
                    "the house interstitial loaded");
    int runs = 0;
    engine::Time::SetTimeScale(0.0f);
    AdsManager::ShowInterstitialAd([&runs] { ++runs; });
    device->Step();
    engine::SceneObject* shown = device->Find("HouseAds/CardCanvas/Cards/HouseInterstitial");
    ASSERT_NE(shown, nullptr);
    auto* card = shown->GetComponent<HouseFullScreenCard>();
    ASSERT_NE(card, nullptr);
    // The middle of a screen of 1080 by 1920. The card must catch the pointer here while it is up,
    // and after it has closed nothing may be left behind that does.
    const glm::vec2 middle{540.0f, 960.0f};
    EXPECT_TRUE(engine::ui::EventSystem::IsPointerOverUi(middle));
    engine::UiDriver ui(*device);
    constexpr const char* close = "HouseAds/CardCanvas/Cards/HouseInterstitial/Card/CloseButton";
    // Gives the driver's reason for refusing the click, or an empty string if the click went
    // through. An empty string holds no "hidden", so a button that can be tapped too early fails
    // the check.
    const auto clickFails = [&ui, close] {
        try {
            ui.Click(close);
        } catch (const engine::UiDriverError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_THAT(clickFails(), HasSubstr("hidden"));
    // The card itself refuses to close early, not just its hidden button.
    EXPECT_FALSE(card->Close());
    // 1.8 seconds falls short of the two that the button is held back; another 0.3 makes 2.1 and
    // passes them. The time scale is zero, so only real time can bring the button out.
    device->FastForward(1.8f);
    EXPECT_THAT(clickFails(), HasSubstr("hidden"));
    device->FastForward(0.3f);
    ASSERT_TRUE(card->CloseButtonShown());
    // The card stays up for these frames although its button is there: the game's callback must
    // wait for the tap.
    device->Step(12);
    EXPECT_EQ(runs, 0);
    ui.Click(close);
    device->Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(device->Find("HouseAds/CardCanvas/Cards/HouseInterstitial"), nullptr);
    EXPECT_FALSE(engine::ui::EventSystem::IsPointerOverUi(middle));
    // The closed ad still counts as shown, but it is used up: the unit holds no loaded ad until
    // the next load.
    EXPECT_TRUE(AdsManager::HasCurrentInterstitialShown());
    EXPECT_FALSE(AdsManager::InterstitialAdBehavior()->IsLoaded());
}

TEST_F(HouseAdsTest, ARewardedCardGrantsTheRewardOnlyAfterItsCountdown) {
    Boot(Settings(1.0, 0.1, 0.1));
    AdsManager::CreateRewardAd();
    ads::RewardedAdBehavior* unit = AdsManager::RewardedAdBehavior();
    std::vector<std::string> events;
    unit->OnUserEarnedReward.AddListener(
        [&events](const Reward& reward) { events.push_back("reward " + reward.Type); });
    unit->OnAdClosed.AddListener([&events] { events.emplace_back("closed"); });
    // Loads a fresh ad and shows it, as each showing needs its own. A missing card comes back as
    // null for the caller to assert on, because ASSERT macros return void and cannot be used in a
    // lambda that returns a value.
    const auto showAndCard = [&] {
        AdsManager::LoadRewardAd();
        device->FastForward(0.2f);
        EXPECT_TRUE(AdsManager::IsRewardAdLoaded());
        AdsManager::ShowRewardAd();
        device->Step();
        auto* object = device->Find("HouseAds/CardCanvas/Cards/HouseRewarded");
        return object != nullptr ? object->GetComponent<HouseFullScreenCard>() : nullptr;
    };

    // The close button is there at once; a tap before the count ends earns nothing.
    engine::UiDriver ui(*device);
    constexpr const char* close = "HouseAds/CardCanvas/Cards/HouseRewarded/Card/CloseButton";
    HouseFullScreenCard* early = showAndCard();
    ASSERT_NE(early, nullptr);
    device->FastForward(2.0f);
    EXPECT_FALSE(early->RewardEarned());
    ui.Click(close);
    device->Step();
    EXPECT_THAT(events, ElementsAre("closed"));

    events.clear();
    HouseFullScreenCard* watched = showAndCard();
    ASSERT_NE(watched, nullptr);
    // The first card was closed after 2.0 seconds, before its count ended; 5.1 seconds carries
    // this one past it. The reward must then reach the game ahead of the closing event.
    device->FastForward(5.1f);
    EXPECT_TRUE(watched->RewardEarned());
    ui.Click(close);
    device->Step();
    EXPECT_THAT(events, ElementsAre("reward bonus", "closed"));
}

// Corners 0 and 2 lie opposite each other, lower left and upper right: (100, 0) and (2300, 1080)
// give x 100, y 0, width 2200 and height 1080. This holds only for rectangles that are not
// rotated.
engine::Rect ScreenBounds(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Touching edges count as inside, and half a pixel of slack absorbs rounding: against an edge at
// 1080, an inner edge at 1080.4 passes and one at 1080.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Banners and cards stay inside the safe area of every screen shape, the banner at its size
// in dp and the card whole.
TEST_F(HouseAdsTest, BannersAndCardsFitTheSafeAreaOfEveryScreen) {
    struct Case {
        const char* what;
        glm::ivec2 size;
        float dpi;
        engine::Rect safe;
        float pixelsPerDp;
    };
    // In every row the expected scale is the screen's short side divided by 360, whatever the dpi:
    // 1080 gives 3 and 720 gives 2. Safe areas are x, y, width and height with y counted from the
    // bottom, so the first row keeps 60 pixels free below and 1920 - 60 - 1780 = 80 above.
    const Case cases[] = {
        {"portrait phone with a notch", {1080, 1920}, 440.0f, {0, 60, 1080, 1780}, 3.0f},
        {"portrait 720x1280", {720, 1280}, 320.0f, {0, 0, 720, 1280}, 2.0f},
        {"landscape 1280x720", {1280, 720}, 96.0f, {0, 0, 1280, 720}, 2.0f},
        {"landscape phone with a notch", {2400, 1080}, 400.0f, {100, 0, 2200, 1080}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(Settings(1.0, 0.1, 0.1));
        engine::Display::Metrics metrics;
        metrics.size = c.size;
        metrics.dpi = c.dpi;
        metrics.safeArea = c.safe;
        device->GetApp().GetDisplay().SetOverride(metrics);
        EXPECT_FLOAT_EQ(HouseAdHost::PixelsPerDp(), c.pixelsPerDp);

        AdsManager::CreateBannerAdGame(BannerAdSize::BANNER, AdPosition::BOTTOM);
        AdsManager::CreateInterstitialAdGame();
        AdsManager::LoadBannerAd(false);
        AdsManager::LoadInterstitialAd();
        device->FastForward(0.2f);
        // A loaded banner has no object in the scene until it is made visible.
        EXPECT_EQ(device->GetApp().Objects().FindComponent<HouseBanner>(), nullptr);
        AdsManager::SetBannerAdVisible(true);
        device->Step(2);
        auto* banner = device->GetApp().Objects().FindComponent<HouseBanner>();
        ASSERT_NE(banner, nullptr);
        const engine::Rect bannerRect =
            ScreenBounds(*banner->GetComponent<engine::ui::RectTransform>());
        // At a scale of 3 the banner measures 960 by 150 pixels. In the last row the safe area's
        // middle is 100 + 2200 / 2 = 1200, so the banner starts at x 720, off the screen's own
        // middle line by nothing but the notch's share.
        EXPECT_NEAR(bannerRect.width, 320.0f * c.pixelsPerDp, 0.5f);
        EXPECT_NEAR(bannerRect.height, 50.0f * c.pixelsPerDp, 0.5f);
        EXPECT_NEAR(bannerRect.y, c.safe.y, 0.5f);
        EXPECT_NEAR(bannerRect.x + bannerRect.width * 0.5f, c.safe.x + c.safe.width * 0.5f, 0.5f);

        AdsManager::ShowInterstitialAd([] {});
        // Past the pop-in.
        device->FastForward(0.5f);
        auto* card = device->GetApp().Objects().FindComponent<HouseFullScreenCard>();
        ASSERT_NE(card, nullptr);
        const engine::ui::RectTransform* frame =
            device->Find("HouseAds/CardCanvas/Cards/HouseInterstitial/Card")
                ->GetComponent<engine::ui::RectTransform>();
        const engine::Rect cardRect = ScreenBounds(*frame);
        EXPECT_TRUE(Inside(cardRect, c.safe))
            << cardRect.x << "," << cardRect.y << " " << cardRect.width << "x" << cardRect.height;
        // Every text of the card lies inside it.
        for (auto* text : card->Object().GetComponentsInChildren<engine::ui::Text>()) {
            EXPECT_TRUE(Inside(ScreenBounds(text->GetRectTransform()), cardRect))
                << text->Object().Path();
            EXPECT_FALSE(text->GetText().empty()) << text->Object().Path();
        }
        // Hiding the banner removes its object rather than just making it invisible, and the step
        // gives the removal a frame to take effect.
        AdsManager::HideBannerAd();
        device->Step();
        EXPECT_EQ(device->GetApp().Objects().FindComponent<HouseBanner>(), nullptr);
    }
}

// Every creative in both languages, as a card and as the smallest and the standard banner:
// every text is in the terms table and fits its box.
TEST_F(HouseAdsTest, EveryCreativeFitsItsCardAndBannerInBothLanguages) {
    struct Shape {
        const char* what;
        glm::ivec2 size;
        AdSize banner;
    };
    const Shape shapes[] = {
        {"portrait phone, standard banner", {1080, 1920}, AdSize::Banner()},
        {"landscape phone, smart banner", {1920, 1080}, AdSize::SmartBanner()},
    };
    for (const Shape& shape : shapes) {
        for (const char* language : {"vi", "en"}) {
            for (const HouseAdCreative& creative : HouseAdCreative::Catalogue()) {
                SCOPED_TRACE(std::string(shape.what) + ", " + language + ", " + creative.Id);
                Boot(Settings(1.0, 0.1, 0.1));
                engine::Display::Metrics metrics;
                metrics.size = shape.size;
                device->GetApp().GetDisplay().SetOverride(metrics);
                ASSERT_TRUE(device->GetApp().GetLocalizer().SetLanguage(language));
                // Made once the language is set, so it gathers what is logged while the creative
                // is built and drawn. It goes out of scope before the next Boot destroys the app
                // it listens to.
                const engine::LogCapture warnings(device->GetApp());
                HouseAdHost& host = House().Host();
                device->Step();
                for (const auto mode : {HouseFullScreenCard::Mode::INTERSTITIAL,
                                        HouseFullScreenCard::Mode::REWARDED}) {
                    // Goes straight to the host instead of loading an ad, so that the loop decides
                    // which creative is shown. Both cards are up together.
                    host.ShowCard(creative, mode, 0.0, 5.0);
                }
                HouseBanner& banner = HouseBanner::Create(*host.BannerArea(), creative);
                banner.Place(shape.banner, AdPosition::BOTTOM, host.BannerAreaSize());
                device->Step(2);
                for (auto* text : device->GetApp().Objects().FindComponents<engine::ui::Text>()) {
                    // Two frames after ShowCard the cards may still be popping in. The text is
                    // therefore compared with its own box in local units, and the header below
                    // with its own card, so a scale shared by both does not upset the result.
                    const engine::Rect& box = text->GetRectTransform().GetRect();
                    const auto& layout = text->Layout();
                    EXPECT_LE(layout.width, box.width + 0.5f)
                        << text->Object().Path() << ": " << text->GetText();
                    EXPECT_LE(layout.height, box.height + 0.5f)
                        << text->Object().Path() << ": " << text->GetText();
                }
                // The horses stay on their header, the header on its card.
                for (HouseFullScreenCard* card : host.Cards()) {
                    // The two cards' objects have different names, so each path leads to that
                    // card's own header.
                    const engine::SceneObject* header =
                        device->Find(card->Object().Path() + "/Card/Header");
                    ASSERT_NE(header, nullptr);
                    const engine::Rect headerRect =
                        ScreenBounds(*header->GetComponent<engine::ui::RectTransform>());
                    EXPECT_TRUE(
                        Inside(headerRect,
                               ScreenBounds(
                                   *header->Parent()->GetComponent<engine::ui::RectTransform>())));
                    for (const engine::Transform* child : header->GetTransform().Children()) {
                        EXPECT_TRUE(
                            Inside(ScreenBounds(
                                       *child->Object().GetComponent<engine::ui::RectTransform>()),
                                   headerRect))
                            << child->Object().Path();
                    }
                }
                // This is what proves the terms complete: the checks above measure the texts but
                // do not look them up in the table.
                EXPECT_THAT(warnings.lines, ::testing::IsEmpty());
            }
        }
    }
}

}  // namespace
}  // namespace gallop::services::ads

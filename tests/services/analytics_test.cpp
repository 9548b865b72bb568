/*
 * Follows an analytics event from the call that raises it to its two results: an echo line in the
 * log and a JSON line in the app's events file. Device tests boot with three settings flags, raise
 * events through static calls or scene components, then compare the captured lines or read the
 * file back. The first use in an app also creates the manager, which logs a line of its own, so
 * tests either expect that line or create the manager before capturing. Other tests use
 * AnalyticsRecorder directly, for rotation, half-written lines and invalid text, or check the
 * formatting helpers alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "service_device_test.h"
#include "services/analytics_recorder.h"
#include "services/base_event_analytics.h"
#include "services/event_analytic_settings.h"
#include "services/event_analytics.h"
#include "services/event_analytics_manager.h"
#include "services/firebase_event_behavior.h"
#include "services/firebase_event_with_param_behavior.h"
#include "services/services_manifest.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

namespace gallop::services {
namespace {

using core::TeamEnum;
using engine::RuntimePlatform;
using framework::LogUtils;
using framework::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Expects one JSON document on each line. A file that does not exist gives an empty list, because
// the stream fails to open and the loop ends at once, so "nothing was sent" can be checked as a
// size of 0. A broken line throws from the parser.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// Writes all three flags out, so a test that uses it does not depend on the defaults.
std::string SettingsJson(bool enabled, bool show, bool mobileOnly) {
    return nlohmann::json{{"AnalyticsEnabled", enabled},
                          {"ShowLogEventOnConsole", show},
                          {"TriggerOnMobileOnly", mobileOnly}}
        .dump();
}

// A device whose analytics settings come from the given JSON. By default events are both echoed
// and recorded on any platform.
struct AnalyticsTest : ServiceDeviceTest {
    void Boot(const std::string& settings = SettingsJson(true, true, false)) {
        BootDevice("EventAnalyticSettings.json", settings);
    }
    std::filesystem::path EventsFile() const {
        return dir.Path() / "data" / AnalyticsRecorder::DIRECTORY_NAME /
               AnalyticsRecorder::FILE_NAME;
    }
    // Reads the file again at each call, so the result includes events logged since the last one.
    std::vector<nlohmann::json> Events() const { return ReadEvents(EventsFile()); }
};

TEST_F(AnalyticsTest, TheThreeFormsEchoAndRecordInOrder) {
    Boot();
    LogCapture capture;
    BaseEventAnalytics::LogEvent("menu_open");
    BaseEventAnalytics::LogEvent("panel", "name", "offline");
    // "round_number" comes before "a_first" on purpose: a sorted container would swap them, and
    // the checks below would fail.
    BaseEventAnalytics::LogEvent("match", {{"round_number", "12"}, {"a_first", "x y"}});
    EXPECT_THAT(capture.lines,
                ElementsAre("EventAnalyticsManager: CreateInstance", "LogEvent [menu_open]",
                            "LogEvent [panel] [name: offline]",
                            "LogEvent [match] [round_number: 12] [a_first: x y]"));

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "menu_open");
    // An event without parameters still has the field, as an empty array.
    EXPECT_EQ(events[0]["params"], nlohmann::json::array());
    // Parameters are stored as an array of name and value pairs, not as a JSON object, which lets
    // the file keep their order.
    EXPECT_EQ(events[1]["params"], nlohmann::json::parse(R"([["name","offline"]])"));
    EXPECT_EQ(events[2]["params"],
              nlohmann::json::parse(R"([["round_number","12"],["a_first","x y"]])"))
        << "insertion order, not sorted";
    // The whole string has to match: date, time, exactly three digits of milliseconds and a
    // closing Z.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& event : events) {
        EXPECT_TRUE(std::regex_match(event["timestamp"].get<std::string>(), iso))
            << event["timestamp"];
        EXPECT_EQ(event["app_version"], "2.3.1");
    }
}

TEST_F(AnalyticsTest, TheEmptyMapIsTheNameAlone) {
    Boot();
    LogCapture capture;
    BaseEventAnalytics::LogEvent("quiet", BaseEventAnalytics::Parameters{});
    // An empty map gives the same echo and the same empty array as the form that takes only a
    // name, so callers need no special case.
    EXPECT_EQ(capture.lines.back(), "LogEvent [quiet]");
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["params"], nlohmann::json::array());
}

TEST_F(AnalyticsTest, SettingsAndPlatformDecideWhatIsEchoedAndSent) {
    struct Case {
        const char* what;
        bool enabled, show, mobileOnly;
        RuntimePlatform platform;
        bool echoed, sent;
    };
    // The master switch stops both results. The echo flag affects only the log, and the mobile
    // flag affects only the recording, so on a desktop an event can be echoed yet not sent. The
    // macOS editor counts as a desktop too.
    const Case cases[] = {
        {"all on", true, true, false, RuntimePlatform::LINUX_PLAYER, true, true},
        {"master switch off", false, true, false, RuntimePlatform::ANDROID, false, false},
        {"no echo", true, false, false, RuntimePlatform::LINUX_PLAYER, false, true},
        {"mobile only on desktop", true, true, true, RuntimePlatform::LINUX_PLAYER, true, false},
        {"mobile only in the editor", true, true, true, RuntimePlatform::MACOS_EDITOR, true, false},
        {"mobile only on Android", true, true, true, RuntimePlatform::ANDROID, true, true},
        {"mobile only on iOS", true, false, true, RuntimePlatform::IOS, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The events file is appended to, so events left by an earlier row would spoil this row's
        // count.
        std::filesystem::remove_all(dir.Path());
        Boot(SettingsJson(c.enabled, c.show, c.mobileOnly));
        engine::Platform::SetOverride(c.platform);
        // Created before the capture starts, which keeps its creation line out of the count: three
        // calls then give exactly 3 lines or none.
        EventAnalyticsManager::CreateInstance();
        LogCapture capture;
        BaseEventAnalytics::LogEvent("e");
        BaseEventAnalytics::LogEvent("e", "p", "v");
        BaseEventAnalytics::LogEvent("e", {{"p", "v"}});
        EXPECT_EQ(capture.lines.size(), c.echoed ? 3u : 0u);
        EXPECT_EQ(Events().size(), c.sent ? 3u : 0u);
        // Ends the app before the next pass deletes the directory it works in.
        device.reset();
    }
}

TEST_F(AnalyticsTest, SettingsDefaultWhenTheAssetIsMissingAndShipWithTheDefaults) {
    Boot("");
    {
        // The capture has to be open before the first question about the settings, since that is
        // what loads them and logs the fallback.
        LogCapture capture;
        EXPECT_TRUE(EventAnalyticsManager::AnalyticsEnabled());
        EXPECT_THAT(capture.lines, ::testing::Contains(HasSubstr("using the defaults")));
    }
    EXPECT_TRUE(EventAnalyticsManager::ShowLogEventOnConsole());
    EXPECT_FALSE(EventAnalyticsManager::TriggerOnMobileOnly());

    // Points the same app at the real assets, so the load below reads the file that ships with the
    // game.
    device->GetApp().Assets().SetRoot(GALLOP_ASSETS_DIR);
    // Loaded directly rather than through the manager's getters, to check the values in the asset
    // itself.
    const auto shipped =
        engine::Resources::Load<EventAnalyticSettings>(EventAnalyticSettings::ASSET_NAME);
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->AnalyticsEnabled);
    EXPECT_TRUE(shipped->ShowLogEventOnConsole);
    EXPECT_FALSE(shipped->TriggerOnMobileOnly);
}

TEST_F(AnalyticsTest, ARecorderFailureIsLoggedAndNeverReachesTheGame) {
    Boot();
    // An ordinary file now holds the path where the recorder needs its directory, so creating that
    // directory fails.
    dir.Write("data/analytics", "a file where the directory should be");
    LogCapture capture;
    EXPECT_NO_THROW(BaseEventAnalytics::LogEvent("lost", "p", "v"));
    EXPECT_NO_THROW(EventAnalytics::PlayerJoinOnlineGame());
    // The five lines are the manager's creation, then an echo and an error for each of the two
    // events. The second error shows that one failure does not stop the next event from being
    // tried.
    ASSERT_EQ(capture.lines.size(), 5u);
    EXPECT_EQ(capture.lines[1], "LogEvent [lost] [p: v]") << "the echo comes first";
    EXPECT_THAT(capture.lines[2], ::testing::StartsWith("LogEvent error! cannot create"));
    EXPECT_EQ(capture.levels[2], LogUtils::Level::ERROR);
    EXPECT_THAT(capture.lines[4], ::testing::StartsWith("LogEvent error! "));
}

TEST_F(AnalyticsTest, EachAppRecordsItsOwnEvents) {
    Boot();
    engine::TempDir other;
    // The second app shares the assets of the first but has its own data directory, so the two
    // event files can be told apart.
    engine::AppConfig config;
    config.assetsRoot = dir.Path() / "assets";
    config.dataDirectory = other.Path();
    engine::TestDriver second(std::move(config), engine::TestDriver::DEFAULT_STEP, false);
    ServicesManifest::Register(second.GetApp());
    // The second app already exists, yet this event belongs to the first, whose app is still the
    // current one.
    BaseEventAnalytics::LogEvent("first");
    {
        // Makes the second app current until the closing brace. Events go to the file of whichever
        // app is current when they are logged.
        engine::AppScope scope(second.GetApp());
        BaseEventAnalytics::LogEvent("second");
    }
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["name"], "first");
    const auto secondEvents =
        ReadEvents(other.Path() / AnalyticsRecorder::DIRECTORY_NAME / AnalyticsRecorder::FILE_NAME);
    ASSERT_EQ(secondEvents.size(), 1u);
    EXPECT_EQ(secondEvents[0]["name"], "second");
}

TEST(AnalyticsRecorderTest, TheFileRotatesBeforeItPassesItsLimit) {
    engine::TempDir dir;
    // Far less than forty events need, so the file has to rotate during the loop.
    constexpr std::uintmax_t LIMIT = 1000;
    AnalyticsRecorder recorder(dir.Path() / "analytics", "1.0", LIMIT);
    for (int i = 0; i < 40; ++i) {
        recorder.LogEvent("event", "index", std::to_string(i));
        // Checked after each event, so the limit must hold at every step and not just at the end.
        // The recorder therefore has to rotate before a line that would not fit.
        ASSERT_LE(std::filesystem::file_size(recorder.FilePath()), LIMIT);
    }
    ASSERT_TRUE(std::filesystem::exists(recorder.RotatedFilePath()));
    EXPECT_LE(std::filesystem::file_size(recorder.RotatedFilePath()), LIMIT);
    const auto current = ReadEvents(recorder.FilePath());
    const auto previous = ReadEvents(recorder.RotatedFilePath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_EQ(current.back()["params"][0][1], "39");
    // The two files must join without a gap: if the current file begins with index 36, the rotated
    // one has to end with 35.
    EXPECT_EQ(std::stoi(previous.back()["params"][0][1].get<std::string>()) + 1,
              std::stoi(current.front()["params"][0][1].get<std::string>()))
        << "no event lost at the rotation";
    // Counts the directory's entries: the current file and one rotated file. A later rotation
    // replaces the older file instead of adding a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "analytics"),
                            std::filesystem::directory_iterator{}),
              2)
        << "one older file at most";
}

TEST(AnalyticsRecorderTest, AnEventCutShortLeavesNoBrokenLineBehind) {
    struct Case {
        const char* what;
        // Leaves the file as a failed append would, after the first event.
        std::function<void(AnalyticsRecorder& recorder)> fail;
    };
    const Case cases[] = {
        {"the disk fills up in the middle of a line",
         [](AnalyticsRecorder& recorder) {
             const auto size = std::filesystem::file_size(recorder.FilePath());
             // Leaves room for 20 more bytes, less than one event line, so the write breaks off
             // partway. The limit is lifted when this object goes at the end of the lambda, which
             // lets the later events succeed.
             const engine::testing::FileSizeLimit full(size + 20);
             // The recorder itself throws. Turning the failure into a log line, as the device test
             // above expects, happens further up.
             EXPECT_THROW(recorder.LogEvent("lost", "index", "2"), AnalyticsError);
             EXPECT_EQ(std::filesystem::file_size(recorder.FilePath()), size)
                 << "the part that went out is taken back";
         }},
        {"a writer died in the middle of a line",
         [](AnalyticsRecorder& recorder) {
             // The temporary stream closes at the end of the statement, so the fragment is on
             // disk, without a line end, before the recorder writes again.
             std::ofstream(recorder.FilePath(), std::ios::app) << R"({"name":"lost","par)";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TempDir dir;
        AnalyticsRecorder recorder(dir.Path(), "1.0");
        recorder.LogEvent("kept", "index", "1");
        c.fail(recorder);
        // The first write after the failure must not continue the fragment's line, or this event
        // would be unreadable along with it.
        recorder.LogEvent("after", "index", "3");
        recorder.LogEvent("after", "index", "4");
        std::ifstream in(recorder.FilePath());
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions gives a discarded value for bad text, so the failure
            // message can show the line itself.
            const auto event = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(event.is_discarded()) << "not JSON: " << line;
            names.push_back(event["name"].get<std::string>() +
                            event["params"][0][1].get<std::string>());
        }
        // Name and index are joined, as in "kept" and "1". The event with index 2 is gone
        // entirely, and its neighbours are whole.
        EXPECT_THAT(names, ElementsAre("kept1", "after3", "after4"));
    }
}

TEST(AnalyticsRecorderTest, TextThatIsNotUtf8IsStillRecorded) {
    engine::TempDir dir;
    AnalyticsRecorder recorder(dir.Path(), "1.0");
    // The last byte is é in Latin-1 but an incomplete sequence in UTF-8, which the JSON library
    // refuses to write by default.
    recorder.LogEvent("chat", "text", "caf\xe9");
    const auto events = ReadEvents(recorder.FilePath());
    ASSERT_EQ(events.size(), 1u);
    // The bad byte comes back as the three bytes of U+FFFD, the replacement character, and the
    // rest of the text is kept.
    EXPECT_EQ(events[0]["params"][0][1], "caf\xef\xbf\xbd");
}

TEST(NumberRangeStringTest, BucketsTruncateTowardZero) {
    struct Case {
        int number, step;
        const char* expected;
    };
    // The lower bound is number / step * step in integer division. 23 / 10 is 2, giving 20_30, and
    // -15 / 10 is -1, giving -10_0. -5 / 10 is 0, so -5 shares 0_10 with 7. For INT_MAX the upper
    // bound, 2147483650, no longer fits an int, so it has to be computed in a wider type.
    const Case cases[] = {
        {7, 10, "0_10"},   {23, 10, "20_30"},
        {10, 10, "10_20"}, {0, 10, "0_10"},
        {-5, 10, "0_10"},  {-15, 10, "-10_0"},
        {9, 3, "9_12"},    {INT_MAX, 10, "2147483640_2147483650"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseEventAnalytics::NumberRangeString(c.number, c.step), c.expected)
            << c.number << " step " << c.step;
    }
    // A step of 0 has to be refused before the division, which would be undefined behaviour.
    EXPECT_THROW(BaseEventAnalytics::NumberRangeString(5, 0), std::invalid_argument);
}

TEST_F(AnalyticsTest, TheLibraryEvents) {
    Boot();
    LogCapture capture;
    // The launch count is reported as a range of ten, not as the number itself: 23 becomes 20_30.
    BaseEventAnalytics::EventAppLaunch(23);
    BaseEventAnalytics::EventIosAppTrackingConsentResult(true);
    BaseEventAnalytics::EventIosAppTrackingConsentResult(false);
    EXPECT_THAT(capture.lines, ElementsAre("EventAnalyticsManager: CreateInstance",
                                           "LogEvent [app_launch] [launch_count: 20_30]",
                                           "LogEvent [ios_app_tracking] [consent: allowed]",
                                           "LogEvent [ios_app_tracking] [consent: denied]"));
}

// Fills seats from 0 upwards in the order of the list. Only the player type differs between them.
match::AppData Seats(std::initializer_list<match::PlayerTypeEnum> types) {
    match::AppData data;
    int seat = 0;
    for (const auto type : types) {
        data.SetPlayerData(seat, type, "p", 0, false, true);
        ++seat;
    }
    return data;
}

TEST_F(AnalyticsTest, TheGameEventTable) {
    using match::PlayerTypeEnum;
    match::GameState state;
    state.RoundNum = 14;
    state.GameCount = 3;
    // One local player, two bots and an empty seat. The restart event must count them as
    // HUMAN_1_BOT_2, so a seat nobody joined belongs to neither number.
    const match::AppData seats = Seats({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT,
                                        PlayerTypeEnum::NOT_JOINED, PlayerTypeEnum::BOT});
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    // Parameter order is part of each expectation, and it differs between events: an offline
    // finish puts the winner before the player counts, an online finish puts the count before the
    // team. When a player quits, the flag picks the event: offline gives the game count and both
    // player numbers, while online gives 4 alone from 4 and 0.
    const std::vector<Case> cases = {
        {[] { EventAnalytics::GameOfflineStart(1, 3); },
         "LogEvent [game_offline_start] [player_number_detail: HUMAN_1_BOT_3]"},
        {[] { EventAnalytics::GameOfflineLoad(9, 2, 0); },
         "LogEvent [game_offline_load] [round_number: 9] [player_number_detail: HUMAN_2_BOT_0]"},
        {[] { EventAnalytics::GameOnlineStart(4); },
         "LogEvent [game_online_start] [player_number_detail: 4]"},
        {[] { EventAnalytics::GameOfflineFinish(31, TeamEnum::YELLOW, true, 1, 2); },
         "LogEvent [game_offline_finish] [round_number: 31] [team_win: YELLOW] [winner: man] "
         "[player_number_detail: HUMAN_1_BOT_2]"},
        {[] { EventAnalytics::GameOfflineFinish(8, TeamEnum::GREEN, false, 1, 3); },
         "LogEvent [game_offline_finish] [round_number: 8] [team_win: GREEN] [winner: bot] "
         "[player_number_detail: HUMAN_1_BOT_3]"},
        {[] { EventAnalytics::GameOnlineFinish(20, 3, TeamEnum::BLUE); },
         "LogEvent [game_online_finish] [round_number: 20] [player_number_detail: 3] "
         "[team_win: BLUE]"},
        {[&] { EventAnalytics::GameOfflineRestart(state, seats); },
         "LogEvent [game_offline_restart] [round_number: 14] [game_count: 3] "
         "[player_number_detail: HUMAN_1_BOT_2]"},
        {[&] { EventAnalytics::PlayerQuitGame(true, state, 2, 1); },
         "LogEvent [player_quit_offline] [round_number: 14] [game_count: 3] "
         "[player_number_detail: HUMAN_2_BOT_1]"},
        {[&] { EventAnalytics::PlayerQuitGame(false, state, 4, 0); },
         "LogEvent [player_quit_online] [round_number: 14] [player_number_detail: 4]"},
        {[] { EventAnalytics::PlayerJoinOnlineGame(); }, "LogEvent [player_join_online]"},
        {[] { EventAnalytics::PlayerChatEvent(match::ChatTypeEnum::GAME_EMOJI, 3); },
         "LogEvent [player_chat] [chat_item: GAME_EMOJI_3]"},
        {[] { EventAnalytics::PlayerChatEvent(match::ChatTypeEnum::LOBBY_TEXT, 0); },
         "LogEvent [player_chat] [chat_item: LOBBY_TEXT_0]"},
    };
    Boot();
    // Without this the first row would capture the creation line as well and fail the check for
    // exactly one line.
    EventAnalyticsManager::CreateInstance();
    for (const Case& c : cases) {
        LogCapture capture;
        c.raise();
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0], c.line);
    }
    const auto events = Events();
    // Each row adds one event to the file, so positions in the file match rows of the table.
    ASSERT_EQ(events.size(), cases.size());
    // Index 3 is the offline finish won by YELLOW. Numbers such as the round are recorded as
    // strings.
    EXPECT_EQ(events[3]["params"], nlohmann::json::parse(R"([["round_number","31"],
        ["team_win","YELLOW"],["winner","man"],["player_number_detail","HUMAN_1_BOT_2"]])"));
}

TEST(EventAnalyticsTest, FinishOrderJoinsTheListedTeams) {
    const std::vector<TeamEnum> four = {TeamEnum::RED, TeamEnum::YELLOW, TeamEnum::BLUE,
                                        TeamEnum::GREEN};
    EXPECT_EQ(EventAnalytics::FinishOrder(four), "RED_YELLOW_BLUE_GREEN");
    const std::vector<TeamEnum> two = {TeamEnum::GREEN, TeamEnum::RED};
    EXPECT_EQ(EventAnalytics::FinishOrder(two), "GREEN_RED");
    // An empty list gives an empty string, with no stray separator.
    EXPECT_EQ(EventAnalytics::FinishOrder({}), "");
    // A count of zero is still written out, so the format has the same shape for any mix of
    // players.
    EXPECT_EQ(EventAnalytics::NumberDetail(0, 4), "HUMAN_0_BOT_4");
}

TEST_F(AnalyticsTest, WiringComponentsLogTheirEvents) {
    Boot();
    // The object is created in the current app's scene, so the device has to be booted first.
    auto& object = engine::SceneObject::Create("Buttons");
    auto* plain = &object.AddComponent<FirebaseEventBehavior>();
    plain->EventName = "open_shop";
    auto* withParam = &object.AddComponent<FirebaseEventWithParamBehavior>();
    withParam->EventName = "select_avatar";
    withParam->ParamName = "avatar";
    LogCapture capture;
    plain->LogEvent();
    // The event and parameter names are fixed on the component beforehand; only the value arrives
    // with the call.
    withParam->LogEventWithParam("7");
    EXPECT_THAT(capture.lines,
                ElementsAre("EventAnalyticsManager: CreateInstance", "LogEvent [open_shop]",
                            "LogEvent [select_avatar] [avatar: 7]"));
}

}  // namespace
}  // namespace gallop::services

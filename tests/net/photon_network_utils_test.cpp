/*
 * Checks the room layer's helpers at three depths: plain translation of event codes and event
 * contents, connecting and scene loading against a running service, and the same scene loading
 * offline. The online tests build devices from the shared fixture, or from a settings file written
 * for the test, and wait on the device's log or client state because answers arrive over the
 * network. The static helpers take no app argument, so each call to them is wrapped in an AppScope
 * for the device that is meant to act.
 */
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/app/app_scope.h"
#include "engine/assets/asset_store.h"
#include "framework/log_utils.h"
#include "net/device_fixture.h"
#include "rooms/embedded_server.h"
#include "rooms/event_content.h"
#include "rooms/photon_network_utils.h"
#include "rooms/pun_constants.h"
#include "rooms/rooms_manifest.h"

namespace gallop::rooms {
namespace {

using json = nlohmann::json;

// A code without a name comes back as its decimal digits, so a log line still tells which event it
// was.
TEST(PhotonNetworkUtilsTest, TranslateEventCodeNamesTheKnownCodes) {
    const std::pair<int, const char*> cases[] = {{1, "EVENT_CODE_START_GAME"},
                                                 {2, "EVENT_CODE_READY"},
                                                 {101, "EVENT_CODE_SEND_CHAT_ITEM"},
                                                 {203, "EVENT_CODE_CLOSE_CONNECTION"},
                                                 {253, "EVENT_CODE_PROPERTIES_CHANGED"},
                                                 {7, "7"},
                                                 {0, "0"},
                                                 {255, "255"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(PhotonNetworkUtils::TranslateEventCode(code), name);
    }
}

// Only the JSON value true counts. The text "true", the number 1 and a missing entry all read as
// false, so a malformed event can't switch something on.
TEST(EventContentTest, BooleansReadFalseUnlessTrueIsThere) {
    EXPECT_FALSE(EventContent::BoolAt(json::array({1, "true"}), 1));
    EXPECT_FALSE(EventContent::BoolAt(json::array({1, 1}), 1));
    EXPECT_FALSE(EventContent::BoolAt(json::array({1}), 1));
    EXPECT_TRUE(EventContent::BoolAt(json::array({1, true}), 1));
    EXPECT_FALSE(EventContent::IsArray(json{{"seat", 1}}));
}

// What a content's integer reads as: its value, 0 where the content has none, and
// UNREADABLE, outside every range the vocabulary uses, where something else stands.
TEST(EventContentTest, IntegersReadAsTheirValueZeroWhenAbsentAndUnreadableOtherwise) {
    constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
    constexpr int INT_MIN_VALUE = std::numeric_limits<int>::min();
    // Several of the large values would look harmless if merely cut to 32 bits: 4294967297 is 2^32
    // + 1 and would become 1, and 18446744073709551614 would become -2. A number written as 2.0 is
    // refused too, since the parser stores it as floating point.
    const struct {
        const char* content;
        std::size_t index;
        int expected;
    } cases[] = {
        {"[2, 7]", 0, 2},
        {"[2, 7]", 1, 7},
        {"[-3]", 0, -3},
        {"[2147483647]", 0, INT_MAX_VALUE},
        {"[-2147483648]", 0, INT_MIN_VALUE},
        // A chat item without its item index reads item 0.
        {"[2]", 1, 0},
        {"[]", 0, 0},
        {R"({"seat": 1})", 0, 0},
        {"null", 0, 0},
        // Past the 32-bit range, on either side and as unsigned 64-bit values.
        {"[2147483648]", 0, EventContent::UNREADABLE},
        {"[-2147483649]", 0, EventContent::UNREADABLE},
        {"[4294967295]", 0, EventContent::UNREADABLE},
        {"[4294967297]", 0, EventContent::UNREADABLE},
        {"[9223372036854775807]", 0, EventContent::UNREADABLE},
        {"[9223372036854775808]", 0, EventContent::UNREADABLE},
        {"[18446744073709551615]", 0, EventContent::UNREADABLE},
        {"[18446744073709551614]", 0, EventContent::UNREADABLE},
        {"[-9223372036854775808]", 0, EventContent::UNREADABLE},
        // Not an integer at all.
        {"[1e12]", 0, EventContent::UNREADABLE},
        {"[1.5]", 0, EventContent::UNREADABLE},
        {"[2.0]", 0, EventContent::UNREADABLE},
        {R"(["2"])", 0, EventContent::UNREADABLE},
        {"[true]", 0, EventContent::UNREADABLE},
        {"[null]", 0, EventContent::UNREADABLE},
        {"[[2]]", 0, EventContent::UNREADABLE},
        {R"([{"seat": 2}])", 0, EventContent::UNREADABLE},
    };
    for (const auto& c : cases) {
        // The contents are parsed from text so that the numbers get the signed, unsigned or
        // floating type the parser gives them, as with a received event.
        EXPECT_EQ(EventContent::IntAt(json::parse(c.content), c.index), c.expected)
            << c.content << " at " << c.index;
    }
}

class PhotonNetworkUtilsOnlineTest : public net::testing::OnlineFixture {
  protected:
    // A device whose "ServerSettings" asset is written for the test.
    std::unique_ptr<net::testing::Device> DeviceWithSettings(const json& settings) {
        // Port and counter go into the name so that two devices of one test don't overwrite each
        // other's settings.
        const auto root =
            std::filesystem::temp_directory_path() /
            ("gallop-net-settings-" + std::to_string(port) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        // The unnamed stream closes at the end of this statement, so the settings are on disk
        // before the asset root is pointed at them.
        std::ofstream(root / "ServerSettings.json") << settings.dump();
        // This name is replaced by the one passed to ConnectUsingSettings.
        auto device = std::make_unique<net::testing::Device>("unused");
        RoomsManifest::Register(device->driver.GetApp());
        device->driver.GetApp().Assets().SetRoot(root);
        return device;
    }
    int counter = 0;
};

TEST_F(PhotonNetworkUtilsOnlineTest, ConnectUsingSettingsConfiguresTheClientAndLogs) {
    devices.push_back(
        DeviceWithSettings({{"Host", "127.0.0.1"}, {"Port", port}, {"UseEmbeddedServer", false}}));
    net::testing::Device& device = *devices.back();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one must be put back before this test
    // ends; a later log line would otherwise reach a destroyed object.
    const auto previous = framework::LogUtils::SetSink(
        [&lines](framework::LogUtils::Level, std::string_view line) { lines.emplace_back(line); });
    {
        const engine::AppScope scope(device.driver.GetApp());
        EXPECT_TRUE(PhotonNetworkUtils::ConnectUsingSettings("Ana"));
    }
    framework::LogUtils::SetSink(previous);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "PhotonNetworkUtils: ConnectUsingSettings with AppVersion: 0.1.0"),
              lines.end());
    EXPECT_EQ(device.client->NickName(), "Ana");
    EXPECT_TRUE(device.client->AutomaticallySyncScene());
    EXPECT_TRUE(device.client->EnableCloseConnection());
    // The call above returns true once the attempt is under way; the connection itself is only
    // complete when the log says so.
    WaitUntil([&] { return device.log.Has("connected"); }, "connected with the settings");
}

TEST_F(PhotonNetworkUtilsOnlineTest, LoadLevelOnlyLoadsOnTheMaster) {
    net::testing::Device& master = Connected("master");
    net::testing::Device& guest = Connected("guest");
    // Both devices need scene following switched on and both scenes registered under the same
    // names. The empty loaders are enough because only the active scene's name is checked.
    for (net::testing::Device* device : {&master, &guest}) {
        device->client->SetAutomaticallySyncScene(true);
        device->driver.GetApp().GetScenes().Register("MenuScene", [] {});
        device->driver.GetApp().GetScenes().Register("Showcase", [] {});
        device->driver.LoadScene("MenuScene");
    }
    // Not the game scene, whose load starts a refereed match (tested with the referee).
    MakeRoom({&master, &guest});
    {
        const engine::AppScope scope(guest.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("Showcase");
    }
    // A few steps give a wrongly accepted load the time to show; without them the name would still
    // be the old one either way.
    guest.driver.Step(3);
    EXPECT_EQ(guest.driver.GetApp().GetScenes().ActiveSceneName(), "MenuScene");
    {
        const engine::AppScope scope(master.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("Showcase");
    }
    // The guest makes no call of its own here, so its change of scene can only come from the
    // master's load, passed on through the room.
    WaitUntil([&] { return guest.driver.GetApp().GetScenes().ActiveSceneName() == "Showcase"; },
              "the guest follows the master");
    EXPECT_EQ(master.driver.GetApp().GetScenes().ActiveSceneName(), "Showcase");
}

TEST_F(PhotonNetworkUtilsOnlineTest, TheEmbeddedServerHostsTheService) {
    // Port 0 lets the system pick a free port, so the embedded service doesn't collide with the
    // one the fixture runs.
    devices.push_back(DeviceWithSettings({{"Port", 0}, {"UseEmbeddedServer", true}}));
    net::testing::Device& device = *devices.back();
    {
        const engine::AppScope scope(device.driver.GetApp());
        EXPECT_TRUE(PhotonNetworkUtils::ConnectUsingSettings("Solo"));
    }
    WaitUntil([&] { return device.log.Has("connected"); }, "connected to the embedded service");
    device.client->CreateRoom("", net::RoomOptions{});
    WaitUntil([&] { return device.client->InRoom(); }, "a room on the embedded service");
    {
        const engine::AppScope scope(device.driver.GetApp());
        EmbeddedServer::Stop();
    }
    // Stopping the host has to reach the client as a disconnect with its reason, not as silence.
    WaitUntil([&] { return device.log.Has("disconnected:ServerShutdown"); }, "the host stops");
}

// Needs no service and so no fixture. Offline mode is set before joining, which puts the client in
// a room without a wait, and two steps are then enough for the load to take effect.
TEST(PhotonNetworkUtilsOfflineTest, LoadLevelInAnOfflineRoomLoadsAtOnce) {
    net::testing::Device device("solo");
    device.driver.GetApp().GetScenes().Register("GameScene", [] {});
    device.client->SetOfflineMode(true);
    device.client->JoinRandomRoom();
    {
        const engine::AppScope scope(device.driver.GetApp());
        PhotonNetworkUtils::LoadLevel("GameScene");
    }
    device.driver.Step(2);
    EXPECT_EQ(device.driver.GetApp().GetScenes().ActiveSceneName(), "GameScene");
    device.client->Disconnect();
}

}  // namespace
}  // namespace gallop::rooms
